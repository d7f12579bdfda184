// What every modulator kernel shares: its factory, parameter table and modulator flag; finite,
// bounded output under any settings, notes, audio and modulation; no allocation while
// processing.

#include "core/engine/ModuleFactories.h"
#include "core/engine/RandomState.h"
#include "tests/core/kernels/modulation/ModulatorTestSupport.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace vemo {
namespace {

using test::LaneRunner;

// A modulator is picked by its index into moduleFactoryTable, which must carry this display name.
// The number of own-parameter defaults plus eight target slots gives the parameter count.
struct Kind {
    int type;
    const char* name;
    std::vector<double> defaults; ///< own parameters, in their own units
};

// Defaults in the parameters' own units (seconds, hertz, list indices, 0/1 flags).
const Kind kinds[] = {
    {3, "Audio-to-Mod", {1, 0.5}},
    {18, "Envelope Generator", {1, 0, 0.001, 0.5, 1.0, 1.0, 0.5, 0.0, 0.3, 0.3, 0.3, 0, 0}},
    {19, "Envelope Follower", {1, 0, 0.0002, 0.0, 0.2}},
    {26, "LFO", {1, 0, 7, 1.0, 1.0, 0.0, 0.0, 0.5, 0.0, 1000.0, 0}},
    {28, "Macro", {1, 0.0}},
    {29, "Macro Button", {1, 0, 0.0}},
    {34, "MIDI Source", {1, 0, 0.0, 1.0, 0.0}},
    {37, "Multiply-Add", {1, 0.0, 0.0, 0.0}},
    {51, "Pitch Follower", {1, 624.0}},
    {53, "Random", {1, 0, 7, 1.0, 1.0, 0.0, 0.0, 0.0, 0.5, 0.0, 1000.0, 0}},
    {59, "Simple LFO", {1, 0, 7, 1.0, 1.0}},
};

// Undoes setValue. Per-voice and scalar parameters hold a normalised default, so it is mapped into
// curved units (curvedMin + default × curvedRange) and back through the scaling curve. Flags and
// integers already hold their value.
double defaultInOwnUnits(const KernelParameter& p) {
    switch (p.binding()) {
    case KernelParameter::Binding::perVoice:
    case KernelParameter::Binding::scalar:
        return uncurvedValue(p.scalingCurve, p.curvedMin + p.defaultValue * p.curvedRange);
    default:
        return p.defaultValue;
    }
}

// For each kind the test checks the factory name, the modulator flag, the parameter count,
// parameter 0 being a flag, and the defaults within a relative 1e-12. The eight slot defaults must
// be 0.5, which is amount 0 under the 0.5a + 0.5 mapping.
TEST(ModulatorFactoriesTest, EachKindMakesAModulatorWithItsParameterTable) {
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        EXPECT_STREQ(moduleFactoryTable()[kind.type].displayName, kind.name);
        const auto adapter = makeModuleAdapter(kind.type);
        ASSERT_NE(adapter, nullptr);
        EXPECT_TRUE(adapter->isModulator());
        EXPECT_EQ(adapter->parameterCount(), kind.defaults.size() + 8);
        const ModuleKernel& kernel = *adapter->kernel();
        EXPECT_EQ(kernel.parameters[0].binding(), KernelParameter::Binding::flag) << "On";
        for (std::size_t i = 0; i < kind.defaults.size(); ++i)
            EXPECT_NEAR(defaultInOwnUnits(kernel.parameters[i]), kind.defaults[i],
                        1e-12 * (1.0 + std::fabs(kind.defaults[i])))
                << "parameter " << i;
        for (std::size_t s = 0; s < 8; ++s)
            EXPECT_EQ(adapter->defaultValueForParameterAt(kind.defaults.size() + s), 0.5f);
    }
}

/// Random settings, notes, audio and (misbehaving) modulation for one kernel in one lane.
class Scrambler {
public:
    // One mt19937 per seed, so a failing run repeats exactly from the seed shown in the trace.
    explicit Scrambler(uint32_t seed) : rng(seed) {}

    // Integers are drawn evenly over 0...maxValue as floor(x × (max + 1)) with x below 1; for max
    // 2, x 0.7 gives 2. Parameter 0 is 1 nine times in ten, other flags are rounded, and a fifth
    // of the remaining parameters are pinned to 0 or 1. A coin picks a jump or a 64-sample ramp.
    void settings(ModuleKernel& kernel) {
        for (std::size_t i = 0; i < kernel.parameters.size(); ++i) {
            KernelParameter& p = kernel.parameters[i];
            double x = uniform(rng);
            if (p.binding() == KernelParameter::Binding::integer)
                x = std::floor(x * (p.maxValue + 1.0));
            else if (p.binding() == KernelParameter::Binding::flag)
                x = i == 0 ? (uniform(rng) < 0.9 ? 1.0 : 0.0) : std::round(x);
            else if (uniform(rng) < 0.2)
                x = uniform(rng) < 0.5 ? 0.0 : 1.0; // the ends of the ranges
            p.setRampTarget(x, uniform(rng) < 0.5 ? 0 : 64);
        }
    }

    /// What another modulator might push: ordinary amounts, and now and then garbage.
    void modulation(ModuleKernel& kernel) {
        // Each call gives a parameter new modulation three times in ten. Each of its values is
        // then one of the five garbage values one time in ten, chosen by rng() % 5, and otherwise
        // uniform in -1...1. modulationChanged flags the new values.
        constexpr double garbage[] = {std::numeric_limits<double>::quiet_NaN(),
                                      std::numeric_limits<double>::infinity(),
                                      -std::numeric_limits<double>::infinity(), 1e300, -1e300};
        for (KernelParameter& p : kernel.parameters) {
            if (uniform(rng) < 0.7) continue;
            for (double& m : p.modulation)
                m = uniform(rng) < 0.1 ? garbage[rng() % 5] : 2.0 * uniform(rng) - 1.0;
            p.modulationChanged = true;
        }
    }

    // At most one message per sample: note-on 2% with velocity 1...127 (never 0), note-off 2%,
    // then bend, controller 64 or 1, channel pressure and poly pressure 1% each. Controller 123
    // comes 0.1% of the time, and about 92% of samples carry no message.
    MIDIMessageVector midi() {
        MIDIMessageVector messages;
        const double r = uniform(rng);
        const auto data = [&] { return static_cast<uint8_t>(rng() % 128); };
        if (r < 0.02)
            messages.push_back({0x90, data(), static_cast<uint8_t>(1 + rng() % 127)});
        else if (r < 0.04)
            messages.push_back({0x80, data(), data()});
        else if (r < 0.05)
            messages.push_back({0xE0, data(), data()});
        else if (r < 0.06)
            messages.push_back({0xB0, static_cast<uint8_t>(rng() % 2 ? 64 : 1), data()});
        else if (r < 0.07)
            messages.push_back({0xD0, data(), 0});
        else if (r < 0.08)
            messages.push_back({0xA0, data(), data()});
        else if (r < 0.081)
            messages.push_back({0xB0, 123, 0});
        return messages;
    }

    // Mostly uniform stereo in -1...1, with a NaN and an infinite left sample each about once in a
    // thousand calls.
    StereoFrame audio() {
        if (uniform(rng) < 0.001) return {std::numeric_limits<double>::quiet_NaN(), 0.0};
        if (uniform(rng) < 0.001) return {std::numeric_limits<double>::infinity(), -1.0};
        return {2.0 * uniform(rng) - 1.0, 2.0 * uniform(rng) - 1.0};
    }

    // Tempo 0 one time in ten, otherwise uniform in 20...300.
    double tempo() { return uniform(rng) < 0.1 ? 0.0 : 20.0 + 280.0 * uniform(rng); }

private:
    std::mt19937 rng;
    std::uniform_real_distribution<double> uniform{0.0, 1.0};
};

// The six shapes cover single-voice audio, MIDI and instrument lanes, and instrument lanes of 2, 4
// and 8 voices.
struct LaneShape {
    ModuleLaneType type;
    int voices;
};
const LaneShape laneShapes[] = {{ModuleLaneType::audio, 1},      {ModuleLaneType::midi, 1},
                                {ModuleLaneType::instrument, 1}, {ModuleLaneType::instrument, 2},
                                {ModuleLaneType::instrument, 4}, {ModuleLaneType::instrument, 8}};

TEST(ModulatorPropertyTest, AnySettingsNotesAndModulationGiveFiniteBoundedOutput) {
    // Fixes the kernels' own random draws. seed grows each round, so the 11 kinds × 6 shapes × 4
    // rounds use seeds 1...264.
    setRandomSeedCounterForTesting(1234);
    uint32_t seed = 1;
    for (const Kind& kind : kinds) {
        for (const LaneShape& shape : laneShapes) {
            for (int round = 0; round < 4; ++round, ++seed) {
                SCOPED_TRACE(testing::Message() << kind.name << ", lane " << int(shape.type)
                                                << " of " << shape.voices << ", seed " << seed);
                const auto adapter = makeModuleAdapter(kind.type);
                ModuleKernel& kernel = *adapter->kernel();
                LaneRunner lane(shape.type, shape.voices);
                Scrambler scramble(seed);
                scramble.settings(kernel);
                lane.add(kernel);
                // 3000 samples per run. Settings are rescrambled at samples 499, 999 and so on,
                // the tempo changes every 700 samples from sample 0, and modulation may change
                // every sample.
                for (int i = 0; i < 3000; ++i) {
                    if (i % 500 == 499) scramble.settings(kernel);
                    if (i % 700 == 0) lane.tempo = scramble.tempo();
                    scramble.modulation(kernel);
                    lane.run(scramble.audio(), scramble.midi());
                    for (int v = 0; v < shape.voices; ++v) {
                        const double out = kernel.output[static_cast<std::size_t>(v)];
                        ASSERT_TRUE(std::isfinite(out)) << "sample " << i << " voice " << v;
                        // Every voice must stay finite and within ±2, whatever input arrives.
                        ASSERT_LE(std::fabs(out), 2.0) << "sample " << i << " voice " << v;
                    }
                    // Every 400 samples records 0 and 1 are published; where one is present, its
                    // first double must be finite.
                    if (i % 400 == 0) {
                        kernel.publishMetadata();
                        for (uint64_t id = 0; id < 2; ++id) {
                            const auto* shown = static_cast<const double*>(kernel.pullMetadata(id));
                            if (shown != nullptr) {
                                ASSERT_TRUE(std::isfinite(*shown));
                            }
                        }
                    }
                }
            }
        }
    }
}

TEST(ModulatorAllocationTest, ProcessingAllocatesNothing) {
    for (const Kind& kind : kinds) {
        // Only the single-voice audio lane and the eight-voice instrument lane are checked.
        for (const LaneShape& shape : {laneShapes[0], laneShapes[5]}) {
            SCOPED_TRACE(testing::Message() << kind.name << ", " << shape.voices << " voices");
            const auto adapter = makeModuleAdapter(kind.type);
            ModuleKernel& kernel = *adapter->kernel();
            // Notes restart everything that follows notes.
            for (std::size_t i = 1; i < kind.defaults.size(); ++i)
                if (kernel.parameters[i].binding() == KernelParameter::Binding::integer &&
                    kernel.parameters[i].maxValue == 2.0)
                    kernel.parameters[i].setRampTarget(1.0, 0);
            LaneRunner lane(shape.type, shape.voices);
            lane.add(kernel);

            // Twenty-four pairs of samples: note 48 + n with a bend and channel pressure, then its
            // note-off with controller 1. Pedal down and up close the 50-entry score, which
            // repeats by i % 50.
            std::vector<MIDIMessageVector> score;
            for (uint8_t n = 0; n < 24; ++n) {
                score.push_back({test::noteOn(uint8_t(48 + n)), {0xE0, n, 64}, {0xD0, n, 0}});
                score.push_back({test::noteOff(uint8_t(48 + n)), test::controlChange(1, n)});
            }
            score.push_back({test::controlChange(64, 127)});
            score.push_back({test::controlChange(64, 0)});
            // Besides notes, each run touches metadata every 400 samples and ramps parameter 1 to
            // 0.3 over 32 samples every 1000, and these paths must not allocate either.
            const auto perform = [&](int samples) {
                for (int i = 0; i < samples; ++i) {
                    lane.run({0.5, -0.25}, score[std::size_t(i) % score.size()]);
                    if (i % 400 == 0) {
                        kernel.publishMetadata();
                        kernel.pullMetadata(0);
                        kernel.pullMetadata(1);
                    }
                    if (i % 1000 == 0) kernel.parameters[1].setRampTarget(0.3, 32);
                }
            };
            perform(2000); // warm up: vectors reach their working size
            // Counting starts only after the warm-up and must see zero allocations over the 20000
            // samples that follow.
            test::AllocationCounter counter;
            perform(20000);
            EXPECT_EQ(counter.count(), 0u);
        }
    }
}

} // namespace
} // namespace vemo
