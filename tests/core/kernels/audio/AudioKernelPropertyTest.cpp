// Properties every kernel of the oscillator, shaper and analysis families keeps beyond the
// conformance of all kinds: random settings, notes and pitches (0 Hz, 1 Hz, negative, NaN,
// infinite) give finite output and finite display records; rendering and publishing allocate
// nothing; records are never torn.

#include "core/engine/ModuleFactories.h"
#include "core/kernels/audio/ClipperModuleKernel.h"
#include "core/kernels/audio/DSOscillatorModuleKernel.h"
#include "core/kernels/audio/DegraderModuleKernel.h"
#include "core/kernels/audio/DistortionModuleKernel.h"
#include "core/kernels/audio/MeterModuleKernel.h"
#include "core/kernels/audio/NoiseOscillatorModuleKernel.h"
#include "core/kernels/audio/RectifierModuleKernel.h"
#include "core/kernels/audio/VPSOscillatorModuleKernel.h"
#include "tests/core/kernels/audio/AudioKernelTestSupport.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <random>
#include <thread>
#include <vector>

namespace vemo {
namespace {

using test::LaneRunner;

// True only when every value in the list is finite; an empty list gives true.
bool finite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

/// Whether the record a pull returned holds only finite values (null counts as fine).
using RecordCheck = bool (*)(const void*);

bool noRecord(const void*) {
    return true;
}
// For kernels whose record is a single double; a null pull passes, so a kernel that has published
// nothing does not fail.
bool oneDouble(const void* p) {
    return !p || std::isfinite(*static_cast<const double*>(p));
}
bool distortionRecord(const void* p) {
    const auto* d = static_cast<const DistortionModuleData*>(p);
    return finite(
        {d->positiveDrive, d->negativeDrive, d->positiveMultiplier, d->negativeMultiplier});
}
// This check and the typed checks below read the record without a null test, so they rely on
// pullMetadata returning a record once publishMetadata has run.
bool clipperRecord(const void* p) {
    return std::isfinite(static_cast<const ClipperModuleData*>(p)->threshold);
}
bool rectifierRecord(const void* p) {
    const auto* d = static_cast<const RectifierModuleData*>(p);
    return finite({d->rectify, d->dcOffset});
}
bool degraderRecord(const void* p) {
    const auto* d = static_cast<const DegraderModuleData*>(p);
    return finite({d->clockStep, d->depthInBits, d->mix});
}
bool vpsRecord(const void* p) {
    const auto* d = static_cast<const VPSOscillatorModuleData*>(p);
    return finite({d->phase, d->d, d->v, d->level});
}
bool dsRecord(const void* p) {
    const auto* d = static_cast<const DSOscillatorModuleData*>(p);
    return finite({d->phase, d->shape, d->harmonicsInternal, d->level});
}
bool meterRecord(const void* p) {
    const auto* d = static_cast<const MeterModuleData*>(p);
    return finite({d->leftPeak, d->rightPeak, d->leftMaxPeak, d->rightMaxPeak, d->globalMaxPeak});
}

// One kernel kind under test: its factory number, a label for failure messages, and the check
// applied to its pulled record.
struct Kind {
    int type;
    const char* name;
    RecordCheck record;
};

const Kind kinds[] = {
    {7, "Clipper", clipperRecord},     {8, "Comb Filter", noRecord},
    {11, "Correlation", oneDouble},    {12, "DC Blocker", oneDouble},
    {13, "Degrader", degraderRecord},  {15, "Distortion", distortionRecord},
    {16, "DS Oscillator", dsRecord},   {24, "FM Operator", noRecord},
    {30, "Meter", meterRecord},        {39, "Noise Oscillator", noRecord},
    {46, "Oscilloscope", oneDouble},   {54, "Rectifier", rectifierRecord},
    {68, "Voice Activity", oneDouble}, {70, "VPS Oscillator", vpsRecord},
};

/// A random value in user-interface units for a parameter, the range ends often.
double randomUIValue(const KernelParameter& p, std::mt19937& random) {
    // For scalar and per-voice bindings, pick sends 15% of values to 0 and 15% to 1, and only the
    // other 70% draw a second uniform value; for example, a pick of 0.2 returns 1.0.
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double pick = unit(random);
    switch (p.binding()) {
    case KernelParameter::Binding::integer:
        // Integers ignore pick and draw again: with maxValue 3, floor(u * 4) gives 0, 1, 2 or 3,
        // each a quarter of the time, since u stays below 1.
        return std::floor(unit(random) * (p.maxValue + 1.0));
    case KernelParameter::Binding::flag:
        return pick < 0.9 ? 1.0 : 0.0;
    default:
        return pick < 0.15 ? 0.0 : pick < 0.3 ? 1.0 : unit(random);
    }
}

void randomizeParameters(ModuleKernel& kernel, std::mt19937& random, bool ramp) {
    // With ramp set, each parameter glides over a random 0 to 2000 frames; without it, each jumps
    // at once.
    std::uniform_int_distribution<int64_t> frames(0, 2000);
    for (std::size_t i = 0; i < kernel.parameters.size(); ++i)
        kernel.parameters[i].setRampTarget(randomUIValue(kernel.parameters[i], random),
                                           ramp ? frames(random) : 0);
}

TEST(AudioKernelPropertyTest, RandomSettingsNotesAndPitchesGiveFiniteOutput) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The pitches cover 0 Hz, sub-audio, negative, above-Nyquist and non-finite values, so each
    // kernel's pitch handling is driven well outside its normal range.
    const double pitches[] = {0.0, 1.0, -5.0, 0.5, 8.0, 440.0, 20000.0, 1e7, nan, inf, -inf};
    const int voiceCounts[] = {1, 2, 4, 8};
    // Fixes the noise oscillator's seed so failures reproduce; the nullopt at the end clears it
    // for later tests.
    NoiseOscillatorModuleKernel::setSeedForTesting(5u);
    for (const Kind& kind : kinds)
        for (unsigned trial = 0; trial < 24; ++trial) {
            // The seed depends on both kind and trial, so each case gets its own reproducible
            // stream; for example, Degrader (13) at trial 2 uses seed 13002.
            std::mt19937 random(1000u * static_cast<unsigned>(kind.type) + trial);
            std::uniform_real_distribution<double> unit(-1.0, 1.0);
            // Trials cycle the voice count by trial % 4 and the rate by trial % 3; since 4 and 3
            // share no factor, the 24 trials meet every pairing twice, and every fifth trial feeds
            // ten times the input.
            const int voices = voiceCounts[trial % 4];
            const double rate = trial % 3 == 0 ? 44100.0 : trial % 3 == 1 ? 48000.0 : 96000.0;
            const double gain = trial % 5 == 0 ? 10.0 : 1.0;

            // The source runs ahead of the kernel under test and writes the random audio into
            // every voice; on even trials it also overrides each voice's pitch.
            test::VoiceSourceKernel source;
            source.audio = true;
            source.pitch = trial % 2 == 0;
            const std::unique_ptr<ModuleAdapter> adapter = makeModuleAdapter(kind.type);
            ModuleKernel& kernel = *adapter->kernel();
            LaneRunner runner(ModuleLaneType::instrument, voices, rate);
            runner.add(source).add(kernel);
            randomizeParameters(kernel, random, false);

            for (int i = 0; i < 3000; ++i) {
                // All 8 slots are filled whatever the voice count, because the source's arrays are
                // fixed at 8; pitches are redrawn every 500 samples.
                for (int v = 0; v < 8; ++v) {
                    source.left[v] = gain * unit(random);
                    source.right[v] = gain * unit(random);
                    if (i % 500 == 0) source.pitches[v] = pitches[random() % std::size(pitches)];
                }
                // Halfway through, new settings arrive with ramps, so the second half also covers
                // gliding parameters.
                if (i == 1500) randomizeParameters(kernel, random, true);
                MIDIMessageVector midi;
                // About one sample in 50 carries a note on or off; the velocity 1 + note % 127
                // stays within 1..127.
                if (random() % 50 == 0) {
                    const auto note = static_cast<uint8_t>(random() % 128);
                    midi.push_back(random() % 2 ? test::noteOn(note, 1 + note % 127)
                                                : test::noteOff(note, note));
                }
                const StereoFrame f = runner.run({}, midi);
                ASSERT_TRUE(std::isfinite(f.left) && std::isfinite(f.right))
                    << kind.name << " trial " << trial << " sample " << i << " voices " << voices;
                // Publishing and pulling straight away checks the record built from the current
                // settings and pitches.
                if (i % 367 == 0) {
                    kernel.publishMetadata();
                    ASSERT_TRUE(kind.record(kernel.pullMetadata(0)))
                        << kind.name << " trial " << trial << " sample " << i;
                }
            }
        }
    NoiseOscillatorModuleKernel::setSeedForTesting(std::nullopt);
}

TEST(AudioKernelPropertyTest, RenderingAndPublishingAllocateNothing) {
    // The MIDI vectors are built before counting starts: every tenth sample gets an event, a
    // note-on when i is a multiple of 20, otherwise a note-off.
    std::vector<MIDIMessageVector> midi(1000);
    for (std::size_t i = 0; i < midi.size(); i += 10)
        midi[i].push_back(i % 20 == 0 ? test::noteOn(static_cast<uint8_t>(40 + i % 40))
                                      : test::noteOff(static_cast<uint8_t>(30 + i % 40)));
    for (const Kind& kind : kinds) {
        const std::unique_ptr<ModuleAdapter> adapter = makeModuleAdapter(kind.type);
        ModuleKernel& kernel = *adapter->kernel();
        LaneRunner runner(ModuleLaneType::instrument, 8, 48000.0);
        runner.add(kernel);
        // The warm-up replays the same events, so any storage that grows on first use has grown
        // before the counter starts.
        for (const MIDIMessageVector& m : midi) runner.run({}, m); // warm-up
        test::AllocationCounter allocations;
        for (std::size_t i = 0; i < midi.size(); ++i) {
            runner.run({}, midi[i]);
            // Publishes at samples 0, 400 and 800 of the counted pass.
            if (i % 400 == 0) kernel.publishMetadata();
        }
        EXPECT_EQ(allocations.count(), 0u) << kind.name;
    }
}

TEST(AudioKernelPropertyTest, ARecordPulledDuringPublishesIsNeverTorn) {
    // The render thread flips every field of the Degrader's record between two settings and
    // publishes; the main thread must only ever see one setting or the other, whole.
    DegraderModuleKernel degrader;
    LaneRunner runner(ModuleLaneType::audio, 1, 48000.0);
    runner.add(degrader);
    const auto settingA = [&] {
        test::setParameter(degrader, DegraderModuleParameter::clock, 48000.0);
        test::setParameter(degrader, DegraderModuleParameter::bits, 12.0);
        test::setParameter(degrader, DegraderModuleParameter::mix, 1.0);
    };
    const auto settingB = [&] {
        test::setParameter(degrader, DegraderModuleParameter::clock, 46.875);
        test::setParameter(degrader, DegraderModuleParameter::bits, 1.0);
        test::setParameter(degrader, DegraderModuleParameter::mix, 0.0);
    };
    std::atomic<bool> done{false};
    std::thread render([&] {
        // Even iterations set A and odd ones set B, each rendered for one sample and published, so
        // consecutive records differ in every field.
        for (int i = 0; i < 20000; ++i) {
            if (i % 2)
                settingB();
            else
                settingA();
            runner.run();
            degrader.publishMetadata();
        }
        done.store(true);
    });
    int torn = 0;
    int pulls = 0;
    // Pulls as fast as it can until the render thread finishes; done is atomic, so the loop sees
    // the render thread's store.
    while (!done.load()) {
        // The record is copied out at once and the copy is classified; the bounds tell the two
        // settings apart without relying on exact derived values.
        const auto d = *static_cast<const DegraderModuleData*>(degrader.pullMetadata(0));
        const bool isA = d.depthInBits > 4000.0 && d.mix == 1.0 && d.clockStep > 0.99;
        const bool isB = d.depthInBits == 1.0 && d.mix == 0.0 && d.clockStep < 0.01;
        if (!isA && !isB) ++torn;
        ++pulls;
    }
    render.join();
    // pulls is reported so that a zero count shows how many reads it covers.
    EXPECT_EQ(torn, 0) << "of " << pulls << " pulls";
}

} // namespace
} // namespace vemo
