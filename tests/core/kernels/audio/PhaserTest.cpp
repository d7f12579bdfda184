#include "core/kernels/audio/PhaserModuleKernel.h"
#include "tests/core/kernels/audio/AudioEffectTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <utility>
#include <vector>

namespace vemo {
namespace {

using P = PhaserModuleParameter;
using test::EffectLane;
using test::setValue;

TEST(PhaserTest, MixZeroIsTheIdentity) {
    PhaserModuleKernel k;
    EffectLane lane(k);
    setValue(k, P::mix, 0.0);
    setValue(k, P::feedback, 0.9);
    for (int n = 0; n < 20000; ++n) {
        const double x = std::sin(0.05 * n), y = std::cos(0.011 * n);
        ASSERT_EQ(lane.run(x, y), (StereoFrame{x, y})) << n;
    }
}

TEST(PhaserTest, FullMixBlendsDryAndPhasedIntoNotches) {
    // With a nearly still LFO the output is half the input plus half the all-pass chain:
    // never louder than the input, and silent where the chain turns the phase by 180 degrees.
    double quietest = 1.0, loudest = 0.0;
    for (double f = 100.0; f < 16000.0; f = std::round(f * 0.115) * 10.0) { // 10 Hz steps

        PhaserModuleKernel k;
        EffectLane lane(k);
        setValue(k, P::rate, 0.009999999776482582);
        setValue(k, P::mix, 1.0);
        const double gain = test::sineResponse(lane, f, 0.05, 0.5, 0.1).amplitude;
        quietest = std::min(quietest, gain);
        loudest = std::max(loudest, gain);
    }
    EXPECT_LT(quietest, 0.1);
    EXPECT_GT(loudest, 0.95);
    EXPECT_LT(loudest, 1.0 + 1e-3);
}

TEST(PhaserTest, TheRightSweepLeadsByAQuarterCycle) {
    PhaserModuleKernel k;
    EffectLane lane(k);
    setValue(k, P::rate, 1.0);
    // The first stage's frequency peaks where its coefficient (t - 1) / (t + 1) is largest.
    std::size_t peakLeft = 0, peakRight = 0;
    double bestLeft = -2.0, bestRight = -2.0;
    for (std::size_t n = 0; n < 48000; ++n) {
        lane.run(0.0);
        const double2 a = k.stages[0].a;
        if (a[0] > bestLeft) bestLeft = a[0], peakLeft = n;
        if (a[1] > bestRight) bestRight = a[1], peakRight = n;
    }
    EXPECT_NEAR(double(peakLeft) - double(peakRight), 12000.0, 2.0);
}

TEST(PhaserTest, EachStageIsTheBilinearAllPassOfItsSweptFrequency) {
    // Coefficient (t - 1) / (t + 1), t = tan(pi f), f the stage's sweep point over the rate
    // (held below 0.49), across whole LFO cycles and with the top stage clamped at 44.1 kHz.
    for (double rate : {44100.0, 48000.0}) {
        PhaserModuleKernel k;
        EffectLane lane(k, rate);
        setValue(k, P::rate, 10.239999771118164);
        double worst = 0.0;
        for (int n = 0; n < int(rate) / 5; ++n) {
            const double2 phase = k.lfoPhase;
            lane.run(0.0);
            for (int c = 0; c < 2; ++c) {
                const double l = 0.5 + 0.5 * std::sin(2.0 * pi * (phase[c] - std::floor(phase[c])));
                for (std::size_t s = 0; s < PhaserModuleKernel::stageCount; ++s) {
                    const double f = std::min(k.stageLower[s] + k.stageRange[s] * l, 0.49);
                    const double t = std::tan(pi * f);
                    worst = std::max(worst, std::fabs(k.stages[s].a[c] - (t - 1.0) / (t + 1.0)));
                }
            }
        }
        EXPECT_LT(worst, 1e-9) << rate;
    }
}

TEST(PhaserTest, StageFrequenciesStayBelowNyquistAtLowRates) {
    // The top of the sixth stage (22 kHz) is above Nyquist at 44.1 kHz and below.
    for (double rate : {22050.0, 44100.0}) {
        PhaserModuleKernel k;
        EffectLane lane(k, rate);
        setValue(k, P::rate, 10.239999771118164);
        setValue(k, P::feedback, 0.99);
        setValue(k, P::mix, 1.0);
        double loudest = 0.0;
        for (int n = 0; n < int(rate); ++n) {
            const StereoFrame y = lane.run(std::sin(0.2 * n));
            loudest = std::max(loudest, std::fabs(y.left));
            for (const auto& stage : k.stages) ASSERT_LE(std::fabs(stage.a[0]), 1.0) << rate;
        }
        EXPECT_TRUE(std::isfinite(loudest));
        EXPECT_LT(loudest, 100.0) << rate;
    }
}

/// The largest deviation of a phaser's output from the same phaser with its all-pass stages
/// stepped as written, relative to each sample above 1e-3 of the reference's peak; both fed
/// the same broadband stereo signal while `change(n, kernel)` moves the parameters of both.
template <typename Change> double deviationFromTheStepAsWritten(int samples, Change&& change) {
    PhaserModuleKernel straight, fast;
    EffectLane straightLane(straight), fastLane(fast);
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    std::vector<StereoFrame> reference, faster;
    for (int n = 0; n < samples; ++n) {
        change(n, straight);
        change(n, fast);
        const double x = 0.5 * uniform(rng) + 0.4 * std::sin(0.003 * n);
        const double y = 0.5 * uniform(rng) - 0.4 * std::sin(0.0011 * n);
        PhaserModuleKernel::setStraightStepsForTesting(true);
        reference.push_back(straightLane.run(x, y));
        PhaserModuleKernel::setStraightStepsForTesting(false);
        faster.push_back(fastLane.run(x, y));
    }
    double peak = 0.0;
    for (const StereoFrame& f : reference)
        peak = std::max({peak, std::fabs(f.left), std::fabs(f.right)});
    double worst = 0.0;
    for (std::size_t n = 0; n < reference.size(); ++n)
        for (const auto& [r, y] : {std::pair{reference[n].left, faster[n].left},
                                   std::pair{reference[n].right, faster[n].right}})
            if (std::fabs(r) > 1e-3 * peak)
                worst = std::max(worst, std::fabs(y - r) / std::fabs(r));
    return worst;
}

TEST(PhaserTest, TheFasterStageFormStaysWithinTheToleranceOfTheStepAsWritten) {
    double worst = 0.0;
    for (double feedback : {-0.9900000095367432, -0.5, 0.0, 0.7, 0.9900000095367432})
        for (double rate : {0.009999999776482582, 1.0, 10.239999771118164}) {
            const double d =
                deviationFromTheStepAsWritten(48000, [&](int n, PhaserModuleKernel& k) {
                    if (n != 0) return;
                    setValue(k, P::feedback, feedback);
                    setValue(k, P::rate, rate);
                    setValue(k, P::mix, 1.0);
                });
            EXPECT_LE(d, 1e-8) << "feedback " << feedback << ", rate " << rate;
            worst = std::max(worst, d);
        }
    // Feedback, rate and mix jumping every 3000 samples, gliding through their ramps.
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    std::array<double, 3> targets{};
    int drawnAt = -1;
    const double moving = deviationFromTheStepAsWritten(60000, [&](int n, PhaserModuleKernel& k) {
        if (n % 3000 != 0) return;
        if (drawnAt != n) targets = {uniform(rng), uniform(rng), 0.5 + 0.5 * uniform(rng)};
        drawnAt = n;
        k.parameters[std::size_t(P::feedback)].setUIValue(targets[0]);
        k.parameters[std::size_t(P::rate)].setUIValue(targets[1]);
        k.parameters[std::size_t(P::mix)].setUIValue(targets[2]);
    });
    EXPECT_LE(moving, 1e-8) << "moving parameters";
    worst = std::max(worst, moving);
    std::printf("worst relative deviation from the step as written: %.3g\n", worst);
}

TEST(PhaserTest, CoefficientsComputedAFrameAheadAreTheBitsOfThoseComputedInTheirFrame) {
    // One phaser computes each frame's coefficients in that frame; the other takes those its
    // previous frame computed ahead. The rate moves every few frames, the phaser is switched
    // off and on, and the lane is reset.
    PhaserModuleKernel inFrame, ahead;
    EffectLane inFrameLane(inFrame), aheadLane(ahead);
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    int reused = 0;
    for (int n = 0; n < 20000; ++n) {
        if (n % 7 == 0) {
            const double r = uniform(rng);
            for (PhaserModuleKernel* k : {&inFrame, &ahead})
                k->parameters[std::size_t(P::rate)].setUIValue(r);
        }
        const bool on = (n / 500) % 4 != 3;
        for (PhaserModuleKernel* k : {&inFrame, &ahead}) setValue(*k, P::on, on ? 1.0 : 0.0);
        if (n == 12345) {
            inFrame.reset();
            ahead.reset();
        }
        inFrame.aheadValid = false;
        reused += ahead.aheadValid ? 1 : 0;
        const double x = std::sin(0.01 * n);
        const StereoFrame expected = inFrameLane.run(x, -x);
        const StereoFrame y = aheadLane.run(x, -x);
        for (std::size_t s = 0; s < PhaserModuleKernel::stageCount; ++s)
            for (int c = 0; c < 2; ++c)
                ASSERT_EQ(std::bit_cast<uint64_t>(ahead.stages[s].a[c]),
                          std::bit_cast<uint64_t>(inFrame.stages[s].a[c]))
                    << "frame " << n << ", stage " << s << ", channel " << c;
        ASSERT_EQ(std::bit_cast<uint64_t>(y.left), std::bit_cast<uint64_t>(expected.left)) << n;
        ASSERT_EQ(std::bit_cast<uint64_t>(y.right), std::bit_cast<uint64_t>(expected.right)) << n;
    }
    EXPECT_GT(reused, 5000) << "every other frame takes the coefficients computed ahead";
}

TEST(PhaserTest, OffPassesTheSignalAndHoldsTheLFO) {
    PhaserModuleKernel k;
    EffectLane lane(k);
    lane.settle(100);
    const double2 phase = k.lfoPhase;
    setValue(k, P::on, 0.0);
    for (int n = 0; n < 1000; ++n) {
        const double x = std::sin(0.3 * n);
        ASSERT_EQ(lane.run(x, -x), (StereoFrame{x, -x}));
    }
    EXPECT_EQ(k.lfoPhase[0], phase[0]);
}

} // namespace
} // namespace vemo
