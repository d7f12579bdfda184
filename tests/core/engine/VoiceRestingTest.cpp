// Voices at rest behind their Amp Envelope: the modules before it are suspended (oscillators
// only move their phases on, filters stand still) and rebuilt by a replay of the rest's latest
// frames when a note comes. Held against the same graph rendered throughout: the silence stays
// exact, and the notes after a rest differ by less than 1e-6 of their peak.

#include "core/kernels/audio/AmpEnvelopeModuleKernel.h"
#include "core/kernels/audio/VAFilterModuleKernel.h"
#include "core/kernels/audio/VAOscillatorModuleKernel.h"
#include "core/kernels/modulation/EnvelopeGeneratorModuleKernel.h"
#include "core/kernels/modulation/LFOModuleKernel.h"
#include "core/kernels/modulation/StaticPitchKernels.h"
#include "core/kernels/modulation/VibratoModuleKernel.h"
#include "tests/support/KernelStateBits.h"
#include "tests/support/ParameterValues.h"
#include "tests/support/RenderHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace vemo::test {
namespace {

using F = VAFilterModuleParameter;
using FilterType = VAFilterModuleParameterTypeItem;

LaneRouting external(int64_t i) {
    return {LaneRoutingType::external, i};
}
template <class E> void set(ModuleKernel& k, E parameter, double uiValue) {
    k.parameters[static_cast<std::size_t>(parameter)].setUIValue(uiValue);
}

/// One graph twice: with resting voices, and rendered throughout as the reference.
struct Pair {
    explicit Pair(const std::function<void(RenderHarness&, std::size_t)>& build) {
        reference.kernel().voiceResting = false;
        for (RenderHarness* h : {&resting, &reference}) {
            h->locked([](DSPKernel& k) {
                k.setPolyphonySettings(
                    {8, PolyphonySameNoteRule::reuse, PolyphonyPriorityRule::newest});
            });
            build(*h, h->addLane(ModuleLaneType::instrument, external(0), external(0)));
            h->render(1);
        }
    }

    /// Renders `frames` in calls of 256 with the notes at the first frame; returns the largest
    /// difference of the two outputs and adds the reference's samples to `peak`.
    double play(int64_t frames, const std::vector<std::array<uint8_t, 3>>& notes, double& peak) {
        double worst = 0.0;
        for (int64_t done = 0; done < frames; done += 256) {
            const auto n = static_cast<uint32_t>(std::min<int64_t>(256, frames - done));
            for (RenderHarness* h : {&resting, &reference}) {
                std::vector<AURenderEvent> events;
                if (done == 0)
                    for (const auto& m : notes)
                        events.push_back(
                            RenderHarness::midiEvent(h->sampleTime, {m[0], m[1], m[2]}));
                EXPECT_EQ(h->render(n, events), noErr);
            }
            for (uint32_t i = 0; i < n; ++i)
                for (const auto& [a, b] :
                     {std::pair{resting.outputLeft[i], reference.outputLeft[i]},
                      std::pair{resting.outputRight[i], reference.outputRight[i]}}) {
                    worst = std::max(worst, std::fabs(double(a) - double(b)));
                    peak = std::max(peak, std::fabs(double(b)));
                }
        }
        return worst;
    }

    uint64_t restedFrames() { return resting.kernel().lanes[0].voiceRestingFrames(); }

    RenderHarness resting{kAudioUnitType_MusicDevice, 48000.0};
    RenderHarness reference{kAudioUnitType_MusicDevice, 48000.0};
};

std::vector<std::array<uint8_t, 3>> chord(uint8_t status, std::initializer_list<uint8_t> notes) {
    std::vector<std::array<uint8_t, 3>> m;
    for (uint8_t n : notes) m.push_back({status, n, 100});
    return m;
}

/// Two sawtooth oscillators seven cents apart into a VA Filter, then a short Amp Envelope.
void voice(RenderHarness& h, std::size_t lane, FilterType type, double cutoff, double resonance) {
    h.append<VAOscillatorModuleKernel>(lane);
    set(h.append<RelativePitchModuleKernel>(lane), RelativePitchModuleParameter::cents, 0.535);
    h.append<VAOscillatorModuleKernel>(lane);
    auto& filter = h.append<VAFilterModuleKernel>(lane);
    set(filter, F::type, static_cast<double>(type));
    setValue(filter, F::frequency, cutoff);
    setValue(filter, F::resonance, resonance);
    set(filter, F::drive, 0.3);
    auto& amp = h.append<AmpEnvelopeModuleKernel>(lane);
    setValue(amp, AmpEnvelopeModuleParameter::release, 0.02);
}

/// A chord, its release, a rest of `restFrames`, then the notes after it: the worst difference
/// over the notes after the rest relative to their peak (the silence in between must match
/// exactly, as must everything before the rest).
struct Outcome {
    double relative;
    bool rested;
};
Outcome chordRestChord(Pair& p, int64_t restFrames, int64_t releaseFrames = 4800,
                       std::initializer_list<uint8_t> first = {48, 55, 60, 64},
                       std::initializer_list<uint8_t> next = {48, 62, 67, 72}) {
    double peak = 0.0;
    EXPECT_EQ(p.play(9600, chord(0x90, first), peak), 0.0) << "before the rest";
    EXPECT_EQ(p.play(releaseFrames, chord(0x80, first), peak), 0.0) << "the release";
    double silence = 0.0;
    EXPECT_EQ(p.play(restFrames, {}, silence), 0.0) << "the rest itself";
    EXPECT_EQ(silence, 0.0);
    const uint64_t rested = p.restedFrames();
    peak = 0.0;
    // Some voices take their old notes again, others new ones.
    const double worst = p.play(9600, chord(0x90, next), peak);
    double after = 0.0;
    p.play(256, chord(0x80, next), after);
    return {peak > 0.0 ? worst / peak : worst, rested > 0};
}

// An oscillator-into-filter voice at every filter type, cut-offs from 20 Hz to 18 kHz and
// resonances up to 0.999: after a rest the notes differ from rendering throughout by less than
// 1e-6 of their peak. Filters too slow to forget their start within the longest replay (the
// lowest cut-offs at high resonance) keep the voices from resting; most cases rest.
TEST(VoiceRestingTest, NotesAfterARestStayWithinTheBoundAtEveryFilterSetting) {
    int cases = 0, rested = 0;
    double worst = 0.0;
    std::string worstCase;
    for (int type = 0; type < static_cast<int>(FilterType::count); ++type)
        for (double cutoff : {20.0, 150.0, 700.0, 3000.0, 18000.0})
            for (double resonance : {0.0, 0.6, 0.95, 0.999}) {
                Pair p([&](RenderHarness& h, std::size_t lane) {
                    voice(h, lane, static_cast<FilterType>(type), cutoff, resonance);
                });
                const Outcome o = chordRestChord(p, 48000);
                const std::string what = "type " + std::to_string(type) + ", " +
                                         std::to_string(cutoff) + " Hz, resonance " +
                                         std::to_string(resonance);
                EXPECT_LT(o.relative, 1e-6) << what;
                ++cases;
                rested += o.rested ? 1 : 0;
                if (o.relative > worst) {
                    worst = o.relative;
                    worstCase = what;
                }
            }
    std::printf("%d of %d settings rested; worst relative difference %.3g (%s)\n", rested, cases,
                worst, worstCase.c_str());
    EXPECT_GT(rested, cases / 2);
}

// A rest shorter than the replay a filter needs is replayed whole, from the states it began
// with: the notes after it are what rendering throughout gives, bit for bit.
TEST(VoiceRestingTest, ARestShorterThanItsReplayResumesExactly) {
    Pair p([](RenderHarness& h, std::size_t lane) {
        voice(h, lane, FilterType::lowPass24A, 400.0, 0.5);
    });
    // The release of 0.02 s ends after 960 frames: the rest lasts some 500 frames.
    const Outcome o = chordRestChord(p, 300, 1200);
    EXPECT_TRUE(o.rested);
    EXPECT_EQ(o.relative, 0.0);
}

// Vibrato moves the pitch at every frame of the rest: the oscillators follow it frame by frame
// (the matched patch of the benchmarks, whose lane rests with no note held), every voice's
// vibrato in step with the others' after a chord on all of them. A pitch processor
// that renders frame by frame after the vibrato asks for every frame's pitch, which the resting
// vibrato otherwise hands on only as its block sums.
TEST(VoiceRestingTest, APitchThatMovesThroughTheRestIsFollowed) {
    const auto build = [](bool framePitch) {
        return [framePitch](RenderHarness& h, std::size_t lane) {
            // An envelope sweeping the cutoff, at rest soon after the release.
            auto& envelope = h.append<EnvelopeGeneratorModuleKernel>(lane);
            setValue(envelope, EnvelopeGeneratorModuleParameter::time1, 0.05);
            setValue(envelope, EnvelopeGeneratorModuleParameter::time3, 0.02);
            auto& vibrato = h.append<VibratoModuleKernel>(lane);
            setValue(vibrato, VibratoModuleParameter::rate, 5.3);
            setValue(vibrato, VibratoModuleParameter::depth, 0.8);
            if (framePitch) {
                auto& ratio = h.append<PitchRatioModuleKernel>(lane);
                setValue(ratio, PitchRatioModuleParameter::numerator, 3.0);
                setValue(ratio, PitchRatioModuleParameter::denominator, 2.0);
            }
            h.append<VAOscillatorModuleKernel>(lane);
            set(h.append<RelativePitchModuleKernel>(lane), RelativePitchModuleParameter::semitones,
                0.3);
            h.append<VAOscillatorModuleKernel>(lane);
            auto& filter = h.append<VAFilterModuleKernel>(lane);
            set(filter, F::type, static_cast<double>(FilterType::lowPass12B));
            setValue(filter, F::frequency, 4000.0);
            setValue(filter, F::resonance, 3.0 / 49.0);
            auto& amp = h.append<AmpEnvelopeModuleKernel>(lane);
            setValue(amp, AmpEnvelopeModuleParameter::release, 0.05);
            envelope.parameters[envelope.ownParameterCount()].setUIValue(0.3);
            KernelParameter* cutoff = &filter.parameters[std::size_t(F::frequency)];
            h.locked([&](DSPKernel&) { envelope.setModulationTarget(0, cutoff); });
        };
    };
    // Four voices of eight (their vibratos apart from the others'), and all eight struck at
    // once (their vibratos in step through the rest), up to ten minutes: the phases the
    // oscillators are moved on by through the rest do not drift from those of rendering
    // throughout.
    struct Case {
        bool framePitch;
        bool everyVoice;
        int64_t rest;
    };
    const Case cases[] = {{false, false, 4800},   {false, false, 96000}, {false, true, 4800},
                          {false, true, 96000},   {true, true, 4800},    {true, true, 96000},
                          {false, true, 28800000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << (c.framePitch ? "pitch ratio after the vibrato, " : "")
                     << (c.everyVoice ? "every voice, " : "four voices, ") << c.rest << " frames");
        Pair p(build(c.framePitch));
        const Outcome o = c.everyVoice
                              ? chordRestChord(p, c.rest, 4800, {36, 43, 48, 55, 60, 64, 67, 72},
                                               {38, 45, 50, 57, 62, 65, 69, 74})
                              : chordRestChord(p, c.rest);
        EXPECT_TRUE(o.rested);
        EXPECT_LT(o.relative, 1e-6);
    }
}

// Resonance 1 is undamped: its state never forgets where it started, so its voices never rest.
TEST(VoiceRestingTest, AnUndampedFilterNeverRests) {
    for (FilterType type : {FilterType::lowPass24A, FilterType::bandPass12B}) {
        Pair p([&](RenderHarness& h, std::size_t lane) { voice(h, lane, type, 1000.0, 1.0); });
        const Outcome o = chordRestChord(p, 24000);
        EXPECT_FALSE(o.rested) << static_cast<int>(type);
        EXPECT_EQ(o.relative, 0.0) << static_cast<int>(type);
    }
}

// What arrives during a rest wakes the voices where it arrives: a cutoff turned by the user, a
// modulator of another lane sweeping the filter (whose voices then never rest).
TEST(VoiceRestingTest, WhatArrivesDuringARestWakesTheVoices) {
    Pair p([](RenderHarness& h, std::size_t lane) {
        voice(h, lane, FilterType::lowPass12A, 900.0, 0.7);
    });
    double peak = 0.0;
    p.play(9600, chord(0x90, {50, 57}), peak);
    p.play(24000, chord(0x80, {50, 57}), peak);
    const uint64_t before = p.restedFrames();
    ASSERT_GT(before, 0u);
    for (RenderHarness* h : {&p.resting, &p.reference}) {
        ModuleKernel& filter = *h->kernel().lanes[0].moduleAt(3);
        set(filter, F::frequency, 0.4);
    }
    double silence = 0.0;
    EXPECT_EQ(p.play(4800, {}, silence), 0.0);
    peak = 0.0;
    const double worst = p.play(9600, chord(0x90, {50, 57}), peak);
    EXPECT_LT(worst / peak, 1e-6);

    Pair swept([](RenderHarness& h, std::size_t lane) {
        voice(h, lane, FilterType::lowPass12A, 900.0, 0.7);
        const std::size_t other = h.addLane(ModuleLaneType::instrument, external(0), external(0));
        auto& lfo = h.append<LFOModuleKernel>(other);
        lfo.parameters[lfo.ownParameterCount()].setUIValue(0.2);
        KernelParameter* cutoff =
            &h.kernel().lanes[lane].moduleAt(3)->parameters[std::size_t(F::frequency)];
        h.locked([&](DSPKernel&) { lfo.setModulationTarget(0, cutoff); });
    });
    const Outcome o = chordRestChord(swept, 24000);
    EXPECT_FALSE(o.rested);
    EXPECT_EQ(o.relative, 0.0);
}

// The oscillator's display shows, when free-running, the phase latched at the latest note
// start: after a rest it is the phase rendering throughout would latch, within the bound.
TEST(VoiceRestingTest, TheLatchedPhaseAfterARestIsWithinTheBound) {
    Pair p([](RenderHarness& h, std::size_t lane) {
        voice(h, lane, FilterType::bandPass24A, 1200.0, 0.4);
    });
    const Outcome o = chordRestChord(p, 30000);
    ASSERT_TRUE(o.rested);
    auto latched = [](RenderHarness& h) {
        ModuleKernel& oscillator = *h.kernel().lanes[0].moduleAt(0);
        oscillator.publishMetadata();
        return static_cast<const VAOscillatorModuleData*>(oscillator.pullMetadata(0))->phase;
    };
    EXPECT_NEAR(latched(p.resting), latched(p.reference), 1e-9);
}

} // namespace
} // namespace vemo::test
