/*
 * Checks the FM operator kernel by running a fresh kernel through a one-voice LaneRunner and
 * comparing each output sample with a sine computed in the test. The tests cover the free-running
 * carrier, phase modulation of each channel by its own input, feedback from the previous output,
 * the Mix and On bypasses, and recovery from non-finite input. The expected values assume a fresh
 * kernel starts at phase zero. On an audio lane with no note, the carrier runs at 220 Hz, and the
 * Mix test relies on the carrier advancing even while the dry signal is passed.
 */
#include "core/kernels/audio/FMOperatorModuleKernel.h"
#include "tests/core/kernels/audio/AudioKernelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vemo {
namespace {

using P = FMOperatorModuleParameter;
using test::LaneRunner;
using test::setParameter;

TEST(FMOperatorTest, SilentInputGivesAPlainSineFromPhaseZero) {
    FMOperatorModuleKernel fm;
    LaneRunner runner(ModuleLaneType::instrument, 1, 44100.0);
    runner.add(fm);
    setParameter(fm, P::level, 1.0);
    // Note 69 sets 440 Hz. This first sample sits at phase 0, where sin is 0, so the loop starts
    // at i = 1 with phase i * 440 / 44100 (about 0.009977 cycles at i = 1).
    runner.run({}, {test::noteOn(69)}); // the carrier runs freely; the note only sets the pitch
    for (int i = 1; i < 2000; ++i) {
        const StereoFrame f = runner.run();
        // The phase is left unwrapped because sin is periodic, and below 2000 samples the value
        // stays small enough for the 1e-9 tolerance.
        const double phase = i * 440.0 / 44100.0;
        ASSERT_NEAR(f.left, std::sin(2.0 * M_PI * phase), 1e-9) << i;
        ASSERT_EQ(f.left, f.right);
    }
}

TEST(FMOperatorTest, EachChannelIsModulatedByItsOwnInput) {
    FMOperatorModuleKernel fm;
    LaneRunner runner(ModuleLaneType::audio, 1, 44100.0);
    runner.add(fm);
    // Phase 0 after reset: an input of 0.25 with Intensity 1 shifts the carrier a quarter cycle.
    const StereoFrame f = runner.run({0.25, 0.0});
    // The input is read as a phase offset in cycles: 0.25 gives sin(2 pi * 0.25) = 1 on the left,
    // while the right input of 0 leaves sin(0) = 0.
    EXPECT_NEAR(f.left, 0.5, 1e-12) << "Level 0.5 times sin(pi / 2)";
    EXPECT_NEAR(f.right, 0.0, 1e-12);
}

TEST(FMOperatorTest, FeedbackModulatesEachChannelByItsLastOutput) {
    FMOperatorModuleKernel fm;
    LaneRunner runner(ModuleLaneType::audio, 1, 44100.0);
    runner.add(fm);
    setParameter(fm, P::feedback, 0.5);
    setParameter(fm, P::level, 1.0);
    double previous = 0.0;
    double phase = 0.0;
    for (int i = 0; i < 500; ++i) {
        // The expected value uses the phase before it advances, so sample i is sin(2 pi * (phase_i
        // + 0.5 * y_(i-1))) and the first sample is sin(0) = 0.
        const double y = runner.run().left;
        // Index 0.5 feedback is chaotic, so each step is checked from the kernel's own last
        // output rather than from a reference run that would drift apart.
        ASSERT_NEAR(y, std::sin(2.0 * M_PI * (phase + 0.5 * previous)), 1e-9) << i;
        previous = y;
        // This advances by 220 / 44100, about 0.004988 cycles per sample, and fmod keeps the
        // tracked phase in [0, 1).
        phase = std::fmod(phase + 220.0 / 44100.0, 1.0);
    }
}

TEST(FMOperatorTest, MixZeroPassesTheInputWhileTheOperatorRuns) {
    FMOperatorModuleKernel fm;
    LaneRunner runner(ModuleLaneType::audio, 1, 44100.0);
    runner.add(fm);
    setParameter(fm, P::mix, 0.0);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(runner.run({0.3, -0.2}), (StereoFrame{0.3, -0.2}));
    setParameter(fm, P::mix, 1.0);
    setParameter(fm, P::level, 1.0);
    // Under Mix 0 the 100 samples at indices 0 to 99 still advanced the carrier, so this 101st
    // sample has phase 100 * 220 / 44100, about 0.4989 cycles.
    EXPECT_NEAR(runner.run().left, std::sin(2.0 * M_PI * 100 * 220.0 / 44100.0), 1e-9)
        << "the carrier went on under Mix 0";
}

TEST(FMOperatorTest, ANonFiniteInputDoesNotStayInTheFeedback) {
    FMOperatorModuleKernel fm;
    LaneRunner runner(ModuleLaneType::audio, 1, 44100.0);
    runner.add(fm);
    // A single NaN and infinity frame is followed by 100 silent frames. These must stay finite on
    // both channels, which would fail if the bad value were kept as the feedback term.
    runner.run({NAN, INFINITY});
    for (int i = 0; i < 100; ++i) {
        const StereoFrame f = runner.run();
        ASSERT_TRUE(std::isfinite(f.left) && std::isfinite(f.right)) << i;
    }
}

TEST(FMOperatorTest, OffPassesTheSignal) {
    FMOperatorModuleKernel fm;
    LaneRunner runner(ModuleLaneType::audio, 1, 44100.0);
    runner.add(fm);
    // With On at 0 the input comes out unchanged on both channels.
    setParameter(fm, P::on, 0.0);
    EXPECT_EQ(runner.run({0.3, -0.2}), (StereoFrame{0.3, -0.2}));
}

} // namespace
} // namespace vemo
