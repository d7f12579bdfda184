/*
 * Checks the reverb kernel and its parts. These are the Hadamard mix in ReverbDiffuser, the delays
 * that the diffuser stages and the feedback network derive from room size and rate, the network's
 * feedback gain for a given decay, and ReverbHighShelf. The kernel tests drive ReverbModuleKernel
 * through EffectLane at 48 kHz. They check the Mix and Off bypasses, silence without Reflect and
 * Diffuse, the tail's fall over the decay time, where the reflections end, one second of predelay,
 * and different randomness per instance and per reset. setRandomSeedCounterForTesting pins the
 * counter the random seeds come from, which makes the delay draws repeatable.
 */
#include "core/engine/RandomState.h"
#include "core/kernels/audio/ReverbModuleKernel.h"
#include "tests/core/kernels/audio/AudioEffectTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <vector>

namespace vemo {
namespace {

using P = ReverbModuleParameter;
using test::EffectLane;
using test::setValue;

constexpr double rate = 48000.0;

double noiseSample(int n) {
    // The test signal is a fixed broadband-like signal, a sine times a chirp in n^2, and uses no
    // random state.
    return std::sin(0.37 * n) * std::cos(0.0173 * n * n);
}

TEST(ReverbTest, TheDiffusionMixIsTheSylvesterHadamardMatrix) {
    // Column j of the transform of the unit vector e_j: entry i is (-1)^popcount(i & j).
    for (int j = 0; j < 8; ++j) {
        std::array<double, 8> r{};
        r[std::size_t(j)] = 1.0;
        // The transform works in place on the array.
        ReverbDiffuser::hadamard(r);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(r[std::size_t(i)], std::popcount(unsigned(i & j)) % 2 == 0 ? 1.0 : -1.0)
                << "row " << i << " column " << j;
    }
}

TEST(ReverbTest, TheFourStagesDrawTogetherWhatEachDrawsAlone) {
    // The stages' delays drawn side by side must equal each stage's own draws, bit for bit and
    // draw for draw (the generators must end in the same state), also where a stage's rings
    // are shorter than its time and the delays clamp to the longest they hold.
    struct Case {
        double rate;
        double roomSize;
        double allocatedRoomSize; ///< what the rings were sized for
    };
    const Case cases[] = {{48000.0, 0.1, 0.5},    {44100.0, 0.5, 0.5},  {96000.0, 0.01, 0.5},
                          {22050.0, 0.3333, 0.5}, {48000.0, 0.5, 0.02}, {192000.0, 0.49, 0.5},
                          {48000.0, 0.0, 0.5}};
    // With the counter pinned, every stage's generator starts from a known state in each case.
    setRandomSeedCounterForTesting(4242);
    for (const Case& c : cases) {
        ReverbEngine together;
        for (int k = 0; k < ReverbEngine::stages; ++k) {
            ReverbDiffuser& stage = together.diffusers[std::size_t(k)];
            // Each stage's rings are sized for its share of allocatedRoomSize, which can be
            // smaller than the room later asked for.
            stage.allocate(c.rate, c.allocatedRoomSize * ReverbEngine::stageShare[std::size_t(k)]);
            stage.configure(c.rate);
        }
        // The copy is made after allocation, so both engines start with equal rings, delays and
        // generator states.
        ReverbEngine alone = together;
        for (int redraw = 0; redraw < 50; ++redraw) {
            // A room size moving by a little each time, as under modulation.
            const double room = c.roomSize * (1.0 - 0.001 * redraw);
            for (ReverbEngine* e : {&together, &alone})
                for (int k = 0; k < ReverbEngine::stages; ++k)
                    e->diffusers[std::size_t(k)].time =
                        room * ReverbEngine::stageShare[std::size_t(k)];
            together.computeStageDelays();
            for (ReverbDiffuser& stage : alone.diffusers) stage.computeDelays();
            for (std::size_t k = 0; k < 4; ++k) {
                ASSERT_EQ(together.diffusers[k].delays, alone.diffusers[k].delays)
                    << "rate " << c.rate << " room " << room << " stage " << k;
                // Equal generator states show that both paths consumed exactly the same number of
                // draws.
                ASSERT_EQ(together.diffusers[k].random, alone.diffusers[k].random);
            }
        }
        // Only the case allocated for 0.02 but run at 0.5 has rings too short, so there the last
        // channel's delay must sit at the ring's largest index.
        if (c.allocatedRoomSize < c.roomSize) {
            EXPECT_EQ(together.diffusers[0].delays[7], together.diffusers[0].ring.mask)
                << "the last channel's delay clamps to the ring";
        }
    }
}

TEST(ReverbTest, TheNetworkDelaysAreTheRoomSizeTimesTheLineScalesInWholeSamples) {
    // delays[c] = trunc(sampleRate * Room Size * 2^(c/8)), clamped to the ring, computed on
    // vectors: the same integers as channel by channel.
    struct Case {
        double rate;
        double roomSize;
        double allocatedAt; ///< the rate the ring was sized for
    };
    for (const Case c : {Case{48000.0, 0.1, 48000.0}, Case{44100.0, 0.5, 44100.0},
                         Case{96000.0, 0.01, 96000.0}, Case{22050.0, 0.3333, 22050.0},
                         Case{48000.0, 0.49, 8000.0}, Case{48000.0, 0.0, 48000.0}}) {
        ReverbFeedbackNetwork network;
        network.allocate(c.allocatedAt);
        // The rate is set after allocate, so the ring keeps the size chosen for allocatedAt.
        network.sampleRate = c.rate;
        network.roomSize = c.roomSize;
        network.computeDelays();
        for (std::size_t k = 0; k < 8; ++k) {
            const int32_t expected =
                std::clamp(static_cast<int32_t>(c.roomSize * c.rate * std::exp2(double(k) / 8.0)),
                           0, network.ring.mask);
            EXPECT_EQ(network.delays[k], expected)
                << "rate " << c.rate << " room " << c.roomSize << " line " << k;
        }
    }
}

TEST(ReverbTest, ARoomSizeMovingEverySampleRedrawsAsEachStageAlone) {
    // The kernel's own frame step (the copy chosen for this processor) against each stage's
    // draws taken alone, on copies of the stages made before the room starts moving.
    ReverbModuleKernel k;
    EffectLane lane(k, rate);
    // One sample lets the kernel draw its first delays before the stages are copied.
    lane.run(0.0);
    std::array<ReverbDiffuser, 4> alone = k.engine.diffusers;
    double room = k.roomSize;
    int redraws = 0;
    for (int n = 0; n < 3000; ++n) {
        // The requested room follows a sine between 0.02 and 0.5.
        setValue(k, P::roomSize, 0.26 + 0.24 * std::sin(0.003 * n));
        lane.run(noiseSample(n), noiseSample(n + 11));
        // Only samples where the kernel's room size actually changed are compared and counted.
        if (k.roomSize == room) continue;
        room = k.roomSize;
        ++redraws;
        for (std::size_t s = 0; s < 4; ++s) {
            alone[s].time = room * ReverbEngine::stageShare[s];
            alone[s].computeDelays();
            ASSERT_EQ(k.engine.diffusers[s].delays, alone[s].delays) << "n " << n << " stage " << s;
        }
    }
    // More than 2000 of the 3000 samples must have redrawn the delays.
    EXPECT_GT(redraws, 2000);
}

TEST(ReverbTest, MixZeroIsBitIdenticalToTheInput) {
    ReverbModuleKernel k;
    EffectLane lane(k, rate);
    // With Mix 0, the output must equal the input exactly, even while the reverb runs underneath.
    setValue(k, P::mix, 0.0);
    for (int n = 0; n < 20000; ++n) {
        const double x = noiseSample(n), y = noiseSample(n + 7);
        const StereoFrame out = lane.run(x, y);
        ASSERT_EQ(out.left, x) << n;
        ASSERT_EQ(out.right, y) << n;
    }
}

TEST(ReverbTest, WithoutReflectAndDiffuseTheWetSignalIsSilent) {
    ReverbModuleKernel k;
    EffectLane lane(k, rate);
    setValue(k, P::mix, 1.0);
    // With Reflect and Diffuse both at 0, the wet path adds exactly nothing.
    setValue(k, P::reflect, 0.0);
    setValue(k, P::diffuse, 0.0);
    for (int n = 0; n < 20000; ++n) {
        const StereoFrame out = lane.run(noiseSample(n), noiseSample(n + 3));
        ASSERT_EQ(out.left, 0.0) << n;
        ASSERT_EQ(out.right, 0.0) << n;
    }
}

struct GainCase {
    double decay;
    double roomSize;
    double expectedGain;
    double tolerance;
};

TEST(ReverbTest, TheFeedbackGainLoses60DecibelsOverTheDecayTime) {
    // All three cases follow 10^(-4.5 * room / decay). For example, decay 0.1 and room 0.5 give
    // 10^-22.5, about 3.16e-23, and decay 10 and room 0.01 give 10^-0.0045, about 0.98969.
    const GainCase cases[] = {
        {10.0, 0.01, 0.98969, 1e-5},
        {1.5, 0.1, std::pow(10.0, -4.5 * 0.1 / 1.5), 1e-9},
        {0.1, 0.5, 3.16e-23, 0.01e-23},
    };
    for (const GainCase& c : cases) {
        ReverbModuleKernel k;
        EffectLane lane(k, rate);
        setValue(k, P::decay, c.decay);
        setValue(k, P::roomSize, c.roomSize);
        // One processed sample makes the kernel compute the network gain from the new settings.
        lane.run(0.0);
        EXPECT_NEAR(k.engine.network.gain, c.expectedGain, c.tolerance)
            << "decay " << c.decay << " room " << c.roomSize;
        EXPECT_LT(k.engine.network.gain, 1.0);
    }
}

/// RMS of both channels over [from, from + length) of an impulse response.
double rms(const std::vector<StereoFrame>& out, std::size_t from, std::size_t length) {
    double sum = 0.0;
    for (std::size_t n = from; n < from + length; ++n)
        sum += out[n].left * out[n].left + out[n].right * out[n].right;
    // The sum covers both channels, hence 2 * length. The caller must keep from + length within
    // out.
    return std::sqrt(sum / double(2 * length));
}

TEST(ReverbTest, TheTailFallsAboutSixtyDecibelsInTheDecayTime) {
    ReverbModuleKernel k;
    EffectLane lane(k, rate);
    setValue(k, P::mix, 1.0);
    setValue(k, P::reflect, 0.0);
    setValue(k, P::decay, 1.0);
    setValue(k, P::roomSize, 0.1);
    setValue(k, P::hsfDecay, 1.0); // no extra loss at high frequencies
    // The two 50 ms windows start at 0.3 s and 1.3 s, one decay time apart, so their ratio should
    // be near -60 dB, within 10 dB.
    const std::vector<StereoFrame> out = lane.impulse(std::size_t(1.5 * rate));
    const auto window = std::size_t(0.05 * rate);
    const double early = rms(out, std::size_t(0.3 * rate), window);
    const double late = rms(out, std::size_t(1.3 * rate), window);
    EXPECT_NEAR(test::decibels(late / early), -60.0, 10.0);
}

TEST(ReverbTest, ReflectionsAloneEndAfterPredelayAndTheStageTimes) {
    ReverbModuleKernel k;
    EffectLane lane(k, rate);
    setValue(k, P::mix, 1.0);
    setValue(k, P::diffuse, 0.0);
    setValue(k, P::roomSize, 0.1);
    setValue(k, P::predelay, 0.01);
    const std::vector<StereoFrame> out = lane.impulse(20000);
    // Stage k lasts Room Size * 0.5^(k+1): 93.75 ms together, plus a sample per stage.
    const std::size_t end = 480 + 4500 + 4;
    double heard = 0.0;
    for (std::size_t n = 0; n < end; ++n) heard += std::fabs(out[n].left);
    EXPECT_GT(heard, 0.1);
    // The predelay must be exactly silent, not just quiet.
    for (std::size_t n = 0; n < 480; ++n) ASSERT_EQ(out[n].left, 0.0) << "predelay, n = " << n;
    for (std::size_t n = end; n < out.size(); ++n) {
        ASSERT_EQ(out[n].left, 0.0) << n;
        ASSERT_EQ(out[n].right, 0.0) << n;
    }
}

TEST(ReverbTest, OneSecondOfPredelayFitsAtEveryRate) {
    // At each rate, the first r samples, one second, must be silent, and something must be heard
    // in the 0.2 s after them.
    for (double r : {22050.0, 44100.0, 48000.0, 96000.0}) {
        ReverbModuleKernel k;
        EffectLane lane(k, r);
        setValue(k, P::mix, 1.0);
        setValue(k, P::predelay, 1.0);
        const std::vector<StereoFrame> out = lane.impulse(std::size_t(1.2 * r));
        const auto predelay = std::size_t(r);
        for (std::size_t n = 0; n < predelay; ++n) ASSERT_EQ(out[n].left, 0.0) << r << " " << n;
        double heard = 0.0;
        for (std::size_t n = predelay; n < out.size(); ++n) heard += std::fabs(out[n].left);
        EXPECT_GT(heard, 0.1) << r;
    }
}

std::vector<double> impulseResponse(ReverbModuleKernel& k, EffectLane& lane) {
    // Mix is set to 1 so the response is the wet signal alone, and only the left channel of 4000
    // samples is kept.
    setValue(k, P::mix, 1.0);
    std::vector<double> left;
    for (const StereoFrame& f : lane.impulse(4000)) left.push_back(f.left);
    return left;
}

TEST(ReverbTest, EveryInstanceAndEveryResetDiffusesDifferently) {
    // a and b take successive seeds from the pinned counter, so their responses differ, and a
    // reset draws yet another set.
    setRandomSeedCounterForTesting(1000);
    ReverbModuleKernel a, b;
    EffectLane laneA(a, rate), laneB(b, rate);
    const std::vector<double> first = impulseResponse(a, laneA);
    EXPECT_NE(first, impulseResponse(b, laneB)) << "own random seeds";
    a.reset();
    EXPECT_NE(first, impulseResponse(a, laneA)) << "a reset draws new delays and polarities";

    // Pinning the counter to 1000 again makes the next kernel built draw what a drew at
    // construction.
    setRandomSeedCounterForTesting(1000);
    ReverbModuleKernel again;
    EffectLane laneAgain(again, rate);
    EXPECT_EQ(first, impulseResponse(again, laneAgain)) << "the same seed gives the same room";
}

TEST(ReverbTest, HighShelfDecayOnePassesTheTailUnchanged) {
    ReverbHighShelf shelf;
    shelf.sampleRate = rate;
    shelf.setFrequency(4000.0);
    shelf.decayFactor = 1.0;
    // With decayFactor 1, the shelf must pass each channel unchanged within 1e-15.
    shelf.computeCoefficients();
    for (int n = 0; n < 1000; ++n) {
        // Every channel its own signal, so that channels kept apart show it.
        std::array<double, 8> x, y;
        // Each channel is offset by 100 samples, so any mixing or swapping of channels would show.
        for (int c = 0; c < 8; ++c) x[std::size_t(c)] = noiseSample(n + 100 * c);
        // loadChannels and storeChannels convert between the plain array and the form process
        // takes.
        storeChannels(y.data(), shelf.process(loadChannels(x.data())));
        for (std::size_t c = 0; c < 8; ++c) ASSERT_NEAR(y[c], x[c], 1e-15) << n << " " << c;
    }
}

TEST(ReverbTest, OffFreezesTheTail) {
    ReverbModuleKernel k;
    EffectLane lane(k, rate);
    setValue(k, P::mix, 1.0);
    // A 2000-sample impulse response leaves a tail ringing in the delay lines.
    lane.impulse(2000);
    setValue(k, P::on, 0.0);
    // Off passes the input unchanged for 500 samples.
    for (int n = 0; n < 500; ++n) ASSERT_EQ(lane.run(0.25, -0.5), (StereoFrame{0.25, -0.5}));
    setValue(k, P::on, 1.0);
    double tail = 0.0;
    // Back On with silent input, the tail is still heard, so it was kept through Off rather than
    // cleared.
    for (int n = 0; n < 500; ++n) tail += std::fabs(lane.run(0.0).left);
    EXPECT_GT(tail, 0.01) << "the tail resumes where it stopped";
}

} // namespace
} // namespace vemo
