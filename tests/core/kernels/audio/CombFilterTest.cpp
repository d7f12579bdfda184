/*
 * Checks the comb filter kernel by reading impulse responses. `impulseResponse` feeds a unit
 * impulse followed by frames with no input argument, and `beforeHighPass` inverts the 19.5 Hz
 * output high-pass so that the echoes can be measured directly. The tests cover feedback
 * recirculation and delay lengths in time mode (per channel) and pitch mode (per voice). They also
 * check that the buffer size and polyphony changes make no allocations, and that a new sample rate
 * prepared by `allocateResources` takes effect. The last tests cover boundedness at full feedback,
 * recovery from non-finite input, and pass-through while off.
 */
#include "core/kernels/audio/CombFilterModuleKernel.h"
#include "tests/core/kernels/audio/AudioKernelTestSupport.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vemo {
namespace {

using P = CombFilterModuleParameter;
using test::LaneRunner;
using test::setParameter;

/// Undoes the output high-pass (whose coefficients follow from its cutoff), so a test can read
/// the signal that entered it: b0 (o - o[-1]) = y - a1 y[-1].
std::vector<double> beforeHighPass(const std::vector<StereoFrame>& out, double cutoff,
                                   double rate) {
    // Prewarped one-pole coefficients: at 19.5 Hz and 44100 Hz, g = tan(pi * 19.5 / 44100) is
    // about 0.00139. That gives b0 of about 0.9986 and a1 of about 0.9972.
    const double g = std::tan(M_PI * cutoff / rate);
    const double b0 = 1.0 / (1.0 + g);
    const double a1 = (1.0 - g) / (1.0 + g);
    std::vector<double> o(out.size());
    double previousY = 0.0;
    double previousO = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Rearranges the relation above to o = o[-1] + (y - a1 y[-1]) / b0. The zero starting
        // values assume the filter starts at rest. Only the left channel is reconstructed.
        previousO = o[i] = previousO + (out[i].left - a1 * previousY) / b0;
        previousY = out[i].left;
    }
    return o;
}

std::vector<StereoFrame> impulseResponse(LaneRunner& runner, std::size_t length) {
    // The first frame carries the impulse {1, 1}, and the remaining `length - 1` frames are run
    // with no input argument.
    std::vector<StereoFrame> out{runner.run({1.0, 1.0})};
    for (std::size_t i = 1; i < length; ++i) out.push_back(runner.run());
    return out;
}

TEST(CombFilterTest, FeedbackRecirculatesAnImpulseEvery101SamplesAtHalfTheLevel) {
    CombFilterModuleKernel comb;
    LaneRunner runner(ModuleLaneType::audio, 1, 44100.0);
    runner.add(comb);
    // 44100 / 441 gives exactly 100 samples, so each echo starts 101 samples after the one before
    // it.
    setParameter(comb, P::frequency, 441.0); // D = 100 samples, plus the one-sample feedback lag
    setParameter(comb, P::feedback, 0.5);
    // 700 samples cover the fifth pass, whose 60-sample window ends at 565.
    const std::vector<double> o = beforeHighPass(impulseResponse(runner, 700), 19.5, 44100.0);

    EXPECT_NEAR(o[0], 1.0, 1e-9);
    for (int pass = 1; pass <= 5; ++pass) {
        // Each pass also runs through the feedback low-pass (DC gain 1), which spreads it over a
        // few samples but keeps its sum.
        const int start = 101 * pass;
        double sum = 0.0;
        for (int i = start; i < start + 60; ++i) sum += o[static_cast<std::size_t>(i)];
        EXPECT_NEAR(sum, std::pow(0.5, pass), 1e-4) << "pass " << pass;
        // The sample just before each pass must still be silent, and the pass's first sample must
        // carry at least 30% of its sum. Together these pin the onset to exactly 101 * pass.
        EXPECT_NEAR(o[static_cast<std::size_t>(start - 1)], 0.0, 1e-4) << "pass " << pass;
        EXPECT_GT(o[static_cast<std::size_t>(start)], 0.3 * std::pow(0.5, pass)) << pass;
    }
}

TEST(CombFilterTest, TimeModeDelaysEachChannelByItsOwnTime) {
    CombFilterModuleKernel comb;
    LaneRunner runner(ModuleLaneType::audio, 1, 48000.0);
    runner.add(comb);
    // Mode 1 is the time mode this test exercises. With blend 0 and feedforward 1, the delayed
    // impulse arrives at unit level.
    setParameter(comb, P::mode, 1);
    setParameter(comb, P::blend, 0.0);
    setParameter(comb, P::feedforward, 1.0);
    // The defaults: Time L 0.05 s and Time R 0.075 s.
    const std::vector<StereoFrame> out = impulseResponse(runner, 4000);
    // The peak indices move only on a strictly larger magnitude, so a tie keeps the earlier
    // sample.
    std::size_t peakLeft = 0, peakRight = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (std::fabs(out[i].left) > std::fabs(out[peakLeft].left)) peakLeft = i;
        if (std::fabs(out[i].right) > std::fabs(out[peakRight].right)) peakRight = i;
    }
    // 0.05 s * 48000 = 2400 samples and 0.075 s * 48000 = 3600 samples.
    EXPECT_EQ(peakLeft, 2400u);
    EXPECT_EQ(peakRight, 3600u);
    EXPECT_NEAR(out[peakLeft].left, 1.0, 2e-3) << "only the 19.5 Hz high-pass touches it";
    EXPECT_NEAR(out[peakRight].right, 1.0, 2e-3);
}

TEST(CombFilterTest, PitchModeDelaysEachVoiceByOnePeriodOfItsOwnPitch) {
    test::VoiceSourceKernel source;
    source.impulse = 1.0;
    CombFilterModuleKernel comb;
    LaneRunner runner(ModuleLaneType::instrument, 2, 44100.0);
    runner.add(source).add(comb);
    setParameter(comb, P::mode, 2);
    setParameter(comb, P::blend, 0.0);
    setParameter(comb, P::feedforward, 1.0);

    std::vector<StereoFrame> out;
    // 44100 / 440 = 100.23 samples, so the strongest sample lands at index 100. The second note's
    // 50.1 samples put it at 300 + 50 = 350.
    out.push_back(runner.run({}, {test::noteOn(69)})); // 440 Hz: 100.2 samples
    for (int i = 1; i < 300; ++i) out.push_back(runner.run());
    out.push_back(runner.run({}, {test::noteOn(81)})); // 880 Hz: 50.1 samples
    for (int i = 1; i < 300; ++i) out.push_back(runner.run());

    // Returns the index of the largest |left| in [from, to), taking the earliest index on a tie.
    auto strongestIn = [&](std::size_t from, std::size_t to) {
        std::size_t best = from;
        for (std::size_t i = from; i < to; ++i)
            if (std::fabs(out[i].left) > std::fabs(out[best].left)) best = i;
        return best;
    };
    EXPECT_EQ(strongestIn(0, 300), 100u);
    EXPECT_EQ(strongestIn(300, 600), 350u);
}

TEST(CombFilterTest, APitchBelowTheLowestNoteGivesTheLongestDelay) {
    test::VoiceSourceKernel source;
    source.impulse = 1.0;
    // With every pitch at 0 Hz, the delay falls back to the longest one, set by 8.1758 Hz (MIDI
    // note 0).
    source.pitch = true; // pitch 0 Hz on every voice
    CombFilterModuleKernel comb;
    LaneRunner runner(ModuleLaneType::instrument, 1, 44100.0);
    runner.add(source).add(comb);
    setParameter(comb, P::mode, 2);
    setParameter(comb, P::blend, 0.0);
    setParameter(comb, P::feedforward, 1.0);
    std::vector<StereoFrame> out{runner.run({}, {test::noteOn(60)})};
    for (int i = 1; i < 5500; ++i) out.push_back(runner.run());
    // One period of 8.175798915643707 Hz: 5393.97 samples, read between 5393 and 5394.
    EXPECT_NEAR(out[5393].left + out[5394].left, 1.0, 5e-3);
    // The read point 5393.97 splits the impulse between two samples. About 0.97 goes to sample
    // 5394, and the two samples must still sum to 1.
    EXPECT_NEAR(out[5394].left, 0.97, 0.01);
}

TEST(CombFilterTest, BufferHolds5395PositionsPerVoiceAndAVoiceChangeOnlyRepartitionsIt) {
    // 5395 positions leave room for the deepest read, at sample 5394, at 44100 Hz.
    EXPECT_EQ(CombFilterModuleKernel::positionsForRate(44100.0), 5395);
    CombFilterModuleKernel comb;
    LaneRunner runner(ModuleLaneType::instrument, 1, 44100.0);
    runner.add(comb);
    EXPECT_EQ(comb.positionsPerVoice(), 5395);
    for (int voices : {8, 2, 4, 1}) {
        // Each polyphony change must make no allocations while the counter is alive, and the
        // per-voice size must stay at 5395. The fixed buffer is only split up differently between
        // voices.
        test::AllocationCounter allocations;
        runner.lane.setPolyphony(voices);
        EXPECT_EQ(allocations.count(), 0u) << voices << " voices";
        EXPECT_EQ(comb.positionsPerVoice(), 5395);
    }
}

TEST(CombFilterTest, ANewSampleRatesLinesWaitAsideUntilTheResetUnderTheLock) {
    CombFilterModuleKernel comb;
    LaneRunner runner(ModuleLaneType::instrument, 4, 44100.0);
    runner.add(comb);
    // After `allocateResources(96000)` the kernel keeps rendering with the 44100 Hz layout, as the
    // 5395 check after 6000 samples shows.
    comb.allocateResources(96000.0); // main thread, while the kernel may still render
    runner.run(6000, {0.5, 0.5});
    EXPECT_EQ(comb.positionsPerVoice(), 5395);
    test::AllocationCounter allocations;
    // `setSampleRate` switches to the prepared lines without allocating, and the per-voice size
    // becomes the 96 kHz value.
    comb.setSampleRate(96000.0);
    EXPECT_EQ(allocations.count(), 0u);
    EXPECT_EQ(comb.positionsPerVoice(), CombFilterModuleKernel::positionsForRate(96000.0));
    setParameter(comb, P::mode, 2);
    // Pitch mode at the new size must produce 20000 finite samples.
    for (const StereoFrame& f : runner.run(20000, {0.5, 0.5})) ASSERT_TRUE(std::isfinite(f.left));
}

TEST(CombFilterTest, FeedbackAtFullScaleStaysBoundedWithDCInput) {
    for (double feedback : {1.0, -1.0}) {
        CombFilterModuleKernel comb;
        LaneRunner runner(ModuleLaneType::audio, 1, 44100.0);
        runner.add(comb);
        setParameter(comb, P::feedback, feedback);
        // 19968 Hz gives a delay of only about 2.2 samples at 44100 Hz. With feedback at both +1
        // and -1, ten seconds (441000 samples) of DC must stay finite and below twice
        // `feedbackLimit`.
        setParameter(comb, P::frequency, 19968.0);
        double largest = 0.0;
        for (int i = 0; i < 441000; ++i) {
            const StereoFrame f = runner.run({1.0, -1.0});
            ASSERT_TRUE(std::isfinite(f.left) && std::isfinite(f.right)) << feedback << " " << i;
            largest = std::fmax(largest, std::fabs(f.left));
        }
        EXPECT_LT(largest, 2.0 * CombFilterModuleKernel::feedbackLimit) << feedback;
    }
}

TEST(CombFilterTest, ANonFiniteInputSampleDoesNotStayInTheLoop) {
    CombFilterModuleKernel comb;
    LaneRunner runner(ModuleLaneType::audio, 1, 44100.0);
    runner.add(comb);
    setParameter(comb, P::feedback, 0.9);
    // NaN on the left and infinity on the right in a single frame. With feedback at 0.9, every one
    // of the next 20000 outputs must be finite, so the loop cannot keep the bad value.
    runner.run({NAN, INFINITY});
    for (int i = 0; i < 20000; ++i) {
        const StereoFrame f = runner.run({0.1, 0.1});
        ASSERT_TRUE(std::isfinite(f.left) && std::isfinite(f.right)) << i;
    }
}

TEST(CombFilterTest, OffPassesTheSignalAndResumesWithTheOldContents) {
    CombFilterModuleKernel comb;
    LaneRunner runner(ModuleLaneType::audio, 1, 44100.0);
    runner.add(comb);
    setParameter(comb, P::frequency, 441.0);
    setParameter(comb, P::blend, 0.0);
    setParameter(comb, P::feedforward, 1.0);
    runner.run({1.0, 1.0});
    // The impulse and 49 silent samples make 50 processed samples before the kernel is switched
    // off.
    for (int i = 1; i < 50; ++i) runner.run();
    setParameter(comb, P::on, 0.0);
    // While off, the output must match the input exactly, and these 1000 frames do not advance the
    // delay line.
    for (int i = 0; i < 1000; ++i) {
        const StereoFrame f = runner.run({0.25, -0.5});
        ASSERT_EQ(f.left, 0.25);
        ASSERT_EQ(f.right, -0.5);
    }
    setParameter(comb, P::on, 1.0);
    std::vector<StereoFrame> out = runner.run(60);
    // On resume, `out[50]` is processed sample 50 + 50 = 100 counted from the impulse, which is
    // where a 100-sample delay places it.
    EXPECT_GT(out[50].left, 0.9) << "the impulse written before the pause comes out 100 samples "
                                    "after it, counting processed samples only";
}

} // namespace
} // namespace vemo
