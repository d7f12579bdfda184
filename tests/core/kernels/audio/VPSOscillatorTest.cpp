/*
 * Checks the vector phaseshaping function directly, with arguments x, d, v and level as the tests
 * pass them, then the kernel in a one-voice Instrument lane. The direct checks cover the identity
 * map, blending between half-integer v values, v = 1 and skews outside their range. The lane tests
 * cover note starts, pitch, the published display record, Level and On.
 */
#include "core/kernels/audio/VPSOscillatorModuleKernel.h"
#include "tests/core/kernels/audio/AudioKernelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vemo {
namespace {

using P = VPSOscillatorModuleParameter;
using test::LaneRunner;
using test::setParameter;

TEST(VPSOscillatorTest, IdentityMapGivesANegativeCosine) {
    // d = v = 0.5 leaves the phase unchanged, so the output is -level · cos(2πx): -1 at x = 0 and
    // 0 at a quarter cycle.
    EXPECT_EQ(VectorPhaseshapingSynthesis(0.0, 0.5, 0.5, 1.0), -1.0);
    EXPECT_NEAR(VectorPhaseshapingSynthesis(0.25, 0.5, 0.5, 1.0), 0.0, 1e-15);
    EXPECT_NEAR(VectorPhaseshapingSynthesis(0.5, 0.5, 0.5, 0.7), 0.7, 1e-15);
    EXPECT_NEAR(VectorPhaseshapingSynthesis(0.125, 0.5, 0.5, 1.0), -std::cos(M_PI / 4), 1e-15);
}

TEST(VPSOscillatorTest, FormantsBetweenHalfIntegersBlendTheirNeighbours) {
    for (double d : {0.1, 0.3, 0.5, 0.8})
        for (double x = 0.0; x < 1.0; x += 0.0625) {
            // v = 1.25 sits halfway between 1.0 and 1.5, and the result must equal their average
            // exactly.
            const double blended = VectorPhaseshapingSynthesis(x, d, 1.25, 1.0);
            const double average = 0.5 * (VectorPhaseshapingSynthesis(x, d, 1.0, 1.0) +
                                          VectorPhaseshapingSynthesis(x, d, 1.5, 1.0));
            EXPECT_DOUBLE_EQ(blended, average) << "x " << x << " d " << d;
        }
}

TEST(VPSOscillatorTest, FormantsOfOneHoldTheLastSegmentAtMinusLevel) {
    // v = 1 packs the whole period into [0, d): the rest of the cycle stays at -level.
    for (double x : {0.3, 0.5, 0.9})
        EXPECT_NEAR(VectorPhaseshapingSynthesis(x, 0.25, 1.0, 0.8), -0.8, 1e-12) << x;
    // And the first segment runs one full period.
    EXPECT_NEAR(VectorPhaseshapingSynthesis(0.125, 0.25, 1.0, 1.0), 1.0, 1e-12);
}

TEST(VPSOscillatorTest, ASkewOutsideItsRangeStaysFinite) {
    // Skews of 0 and 1 sit on the edges of the range; -1 and 2 are outside it.
    for (double d : {0.0, 1.0, -1.0, 2.0})
        for (double x : {0.0, 0.5, 0.999})
            EXPECT_TRUE(std::isfinite(VectorPhaseshapingSynthesis(x, d, 3.0, 1.0)))
                << "d " << d << " x " << x;
}

TEST(VPSOscillatorTest, ANoteOnAnIdleVoiceStartsAtMinusLevelAndRunsAtItsPitch) {
    VPSOscillatorModuleKernel osc;
    LaneRunner runner(ModuleLaneType::instrument, 1, 44100.0);
    runner.add(osc);
    // Lets the phase advance so that a restart at the note can be seen.
    runner.run(1000); // the phase runs on before the note
    const StereoFrame first = runner.run({}, {test::noteOn(69)});
    EXPECT_NEAR(first.left, -0.5, 1e-12) << "default Level 0.5, phase restarted at 0";
    EXPECT_EQ(first.left, first.right);
    // One second at 440 Hz: 440 upward zero crossings of the cosine.
    int crossings = 0;
    double previous = first.left;
    // The loop covers one second, 44100 samples at 44100 Hz.
    for (int i = 1; i < 44100; ++i) {
        const double y = runner.run().left;
        if (previous < 0.0 && y >= 0.0) ++crossings;
        previous = y;
    }
    EXPECT_EQ(crossings, 440);
}

TEST(VPSOscillatorTest, FreeRunningLatchesThePhaseOfTheLatestNoteStart) {
    VPSOscillatorModuleKernel osc;
    LaneRunner runner(ModuleLaneType::instrument, 1, 44100.0);
    runner.add(osc);
    setParameter(osc, P::phase, 1.0);
    // Phase 1.0 makes the phase free-running: 100 samples at 220 Hz before the note.
    runner.run(100);
    runner.run({}, {test::noteOn(69)});
    osc.publishMetadata();
    const auto* record = static_cast<const VPSOscillatorModuleData*>(osc.pullMetadata(0));
    // 100 samples at the idle lane's 220 Hz, no reset at the note start.
    EXPECT_NEAR(record->phase, std::fmod(100 * 220.0 / 44100.0, 1.0), 1e-12);
    EXPECT_NEAR(record->d, 0.5, 1e-6);
    EXPECT_NEAR(record->v, 0.5, 1e-12);
    EXPECT_NEAR(record->level, 0.5, 1e-12);
}

TEST(VPSOscillatorTest, LevelMinusOneInvertsAndOffPassesTheSignal) {
    VPSOscillatorModuleKernel osc;
    LaneRunner runner(ModuleLaneType::instrument, 1, 44100.0);
    runner.add(osc);
    setParameter(osc, P::level, -1.0);
    // Level -1 flips the start of the cosine from -1 to +1.
    EXPECT_NEAR(runner.run({}, {test::noteOn(60)}).left, 1.0, 1e-12);
    setParameter(osc, P::on, 0.0);
    // run() gives no input, so the passed signal is silence.
    EXPECT_EQ(runner.run(), (StereoFrame{0.0, 0.0}));
}

} // namespace
} // namespace vemo
