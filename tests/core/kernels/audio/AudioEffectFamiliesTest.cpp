// What every audio-lane effect kernel shares beyond the conformance suite: finite, bounded output
// under random settings and modulation at every sample rate, silence after a reset, and no
// allocation in the resets and publishes done on the engine's side of the graph lock.

#include "core/engine/ModuleFactories.h"
#include "core/engine/RandomState.h"
#include "tests/core/kernels/audio/AudioEffectTesting.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>

namespace vemo {
namespace {

struct Kind {
    int type;
    const char* name;
    /// After a reset, silence in gives exact silence out (the Phaser's all-pass memories
    /// carry on through a reset).
    bool resetSilences = true;
};

void PrintTo(const Kind& kind, std::ostream* os) {
    *os << kind.name;
}

const Kind kinds[] = {
    {0, "AllPass"}, {6, "Chorus"},   {10, "Compressor"},  {14, "DigitalDelay"},
    {20, "EQBand"}, {23, "Flanger"}, {38, "NoiseGate"},   {49, "Phaser", false},
    {56, "Reverb"}, {57, "RingMod"}, {60, "StereoDelay"},
};

class AudioEffectFamiliesTest : public testing::TestWithParam<Kind> {};

/// Random user-interface values for every parameter (On mostly on), and now and then a random
/// modulation offset, as a modulator would push.
void randomize(ModuleKernel& k, RandomState& random) {
    for (std::size_t i = 0; i < k.parameters.size(); ++i) {
        KernelParameter& p = k.parameters[i];
        const double u = nextUniform(random);
        double value = u;
        switch (p.binding()) {
        case KernelParameter::Binding::integer:
            value = std::floor(u * (p.maxValue + 1.0));
            break;
        case KernelParameter::Binding::flag:
            value = i == 0 ? (u < 0.9 ? 1.0 : 0.0) : u;
            break;
        default:
            break;
        }
        p.setRampTarget(value, nextUniform(random) < 0.5 ? 0 : 64);
        if (nextUniform(random) < 0.2) {
            p.modulation[0] = 2.0 * nextUniform(random) - 1.0;
            p.modulationChanged = true;
        }
    }
}

TEST_P(AudioEffectFamiliesTest, RandomSettingsGiveFiniteOutput) {
    const Kind& kind = GetParam();
    setRandomSeedCounterForTesting(77);
    RandomState random;
    seedRandomState(random);
    const double rates[] = {22050.0, 44100.0, 48000.0, 96000.0};
    for (const double rate : rates) {
        const std::unique_ptr<ModuleAdapter> adapter = makeModuleAdapter(kind.type);
        ModuleKernel& k = *adapter->kernel();
        test::EffectLane lane(k, rate);
        lane.runner.tempo = 40.0 + 950.0 * nextUniform(random);
        for (int setting = 0; setting < 80; ++setting) {
            randomize(k, random);
            const double level = 4.0 * nextUniform(random);
            for (int n = 0; n < 1000; ++n) {
                // Noise, with a loud burst and silence now and then.
                const double burst = (n / 250) % 4 == 0 ? level : 0.01;
                const double x = burst * (2.0 * nextUniform(random) - 1.0);
                const StereoFrame y = lane.run(x, n % 3 == 0 ? -x : 0.5 * x);
                ASSERT_TRUE(std::isfinite(y.left) && std::isfinite(y.right))
                    << kind.name << " at " << rate << " Hz, setting " << setting << ", n " << n;
                ASSERT_LT(std::fabs(y.left) + std::fabs(y.right), 1e5)
                    << kind.name << " at " << rate << " Hz, setting " << setting << ", n " << n;
            }
            k.publishMetadata();
            adapter->pullMetadataWithID(0);
        }
    }
}

TEST_P(AudioEffectFamiliesTest, AResetForgetsWhatWasPlayed) {
    const Kind& kind = GetParam();
    const std::unique_ptr<ModuleAdapter> adapter = makeModuleAdapter(kind.type);
    ModuleKernel& k = *adapter->kernel();
    test::EffectLane lane(k);
    for (int n = 0; n < 5000; ++n) lane.run(std::sin(0.05 * n), std::cos(0.03 * n));
    k.reset();
    double heard = 0.0;
    for (int n = 0; n < 48000; ++n) {
        const StereoFrame y = lane.run(0.0);
        heard = std::max({heard, std::fabs(y.left), std::fabs(y.right)});
    }
    if (kind.resetSilences)
        EXPECT_EQ(heard, 0.0);
    else
        EXPECT_GT(heard, 0.0);
}

TEST_P(AudioEffectFamiliesTest, ProcessingAndResettingAllocateNothing) {
    const Kind& kind = GetParam();
    setRandomSeedCounterForTesting(5);
    RandomState random;
    seedRandomState(random);
    const std::unique_ptr<ModuleAdapter> adapter = makeModuleAdapter(kind.type);
    ModuleKernel& k = *adapter->kernel();
    test::EffectLane lane(k); // allocates its buffers as the engine will, outside the lock
    lane.settle(1000, 0.3);

    test::AllocationCounter counter;
    for (int setting = 0; setting < 20; ++setting) {
        randomize(k, random);
        for (int n = 0; n < 500; ++n) lane.run(std::sin(0.01 * n), 0.3);
        k.publishMetadata();
        for (KernelParameter& p : k.parameters) p.startUIRamp();
    }
    // What the engine does under the graph lock: a reset, and a reset at the same rate.
    k.reset();
    k.setSampleRate(48000.0);
    lane.settle(100, 0.5);
    EXPECT_EQ(counter.count(), 0u) << kind.name;
}

INSTANTIATE_TEST_SUITE_P(Kinds, AudioEffectFamiliesTest, testing::ValuesIn(kinds),
                         [](const testing::TestParamInfo<Kind>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace vemo
