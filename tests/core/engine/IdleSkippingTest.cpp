// Lanes at rest skip their stretches of a block. Whatever the skipping does, the output, every
// parameter's bound value and modulation display, every modulator's output and the display
// values stay bit for bit what rendering every stretch gives, and what the sample-by-sample
// reference gives; and the skipping really happens where every module of a lane can rest.

#include "core/kernels/audio/AmpEnvelopeModuleKernel.h"
#include "core/kernels/audio/EQBandModuleKernel.h"
#include "core/kernels/audio/StereoLevelKernels.h"
#include "core/kernels/audio/VAFilterModuleKernel.h"
#include "core/kernels/audio/VAOscillatorModuleKernel.h"
#include "core/kernels/audio/VoiceActivityModuleKernel.h"
#include "core/kernels/modulation/EnvelopeGeneratorModuleKernel.h"
#include "core/kernels/modulation/StaticPitchKernels.h"
#include "tests/support/KernelStateBits.h"
#include "tests/support/RenderHarness.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace vemo::test {
namespace {

LaneRouting external(int64_t i) {
    return {LaneRoutingType::external, i};
}
LaneRouting bus(int64_t i) {
    return {LaneRoutingType::bus, i};
}
template <class E> void set(ModuleKernel& k, E parameter, double uiValue) {
    k.parameters[static_cast<std::size_t>(parameter)].setUIValue(uiValue);
}

/// One rig of a patch: its harness and the kernels in the order they were added.
struct Rig {
    RenderHarness h;
    std::vector<ModuleKernel*> kernels;
    template <class K> K& add(std::size_t lane) {
        K& k = h.append<K>(lane);
        kernels.push_back(&k);
        return k;
    }
    void link(ModuleKernel& modulator, uint32_t slot, ModuleKernel& target, std::size_t parameter,
              double amount) {
        modulator.parameters[modulator.ownParameterCount() + slot].setUIValue(amount);
        KernelParameter* p = &target.parameters[parameter];
        h.locked([&](DSPKernel&) { modulator.setModulationTarget(slot, p); });
    }
    Rig(FourCharCode type, int voices) : h(type, 48000.0) {
        h.locked([&](DSPKernel& k) {
            k.setPolyphonySettings(
                {voices, PolyphonySameNoteRule::reuse, PolyphonyPriorityRule::newest});
        });
        h.inputLeft.assign(512, 0.0f);
        h.inputRight.assign(512, 0.0f);
    }
};

using VF = VAFilterModuleParameter;

/// A resonant ladder low-pass, a bell and three level and pan stages after it: an effect lane
/// whose tail dies.
void filterChain(Rig& r, std::size_t lane) {
    auto& filter = r.add<VAFilterModuleKernel>(lane);
    set(filter, VF::type, 1);
    set(filter, VF::frequency, 0.62);
    set(filter, VF::resonance, 0.35);
    auto& eq = r.add<EQBandModuleKernel>(lane);
    set(eq, EQBandModuleParameter::gain, 0.7);
    set(eq, EQBandModuleParameter::frequency, 0.8);
    set(r.add<StereoPanModuleKernel>(lane), StereoPanModuleParameter::pan, 0.3);
    set(r.add<VolumeModuleKernel>(lane), VolumeModuleParameter::gain, 0.6);
    r.add<BalanceModuleKernel>(lane);
}

/// A sawtooth voice with a short release, into a bus.
void sawVoice(Rig& r, std::size_t lane) {
    r.add<VAOscillatorModuleKernel>(lane);
    auto& envelope = r.add<AmpEnvelopeModuleKernel>(lane);
    set(envelope, AmpEnvelopeModuleParameter::attack, 0.1);
    set(envelope, AmpEnvelopeModuleParameter::release, 0.15);
}

struct Patch {
    std::string name;
    FourCharCode type;
    int voices;
    std::function<void(Rig&)> build;
    /// The lane that must skip once its input is silent and its tail has died.
    std::size_t restingLane;
    /// Lanes that must never skip.
    std::vector<std::size_t> busyLanes;
};

const std::vector<Patch>& patches() {
    static const std::vector<Patch> table{
        {"EffectLaneAfterAnInstrument",
         kAudioUnitType_MusicDevice,
         8,
         [](Rig& r) {
             sawVoice(r, r.h.addLane(ModuleLaneType::instrument, external(0), bus(1)));
             filterChain(r, r.h.addLane(ModuleLaneType::audio, bus(1), external(0)));
         },
         1,
         {0}},
        {"EffectUnitOnHostInput",
         kAudioUnitType_MusicEffect,
         1,
         [](Rig& r) {
             const std::size_t lane = r.h.addLane(ModuleLaneType::audio, external(0), external(0));
             // An envelope that no note ever starts, sweeping the filter it precedes. The
             // equaliser's tail ends before the filter's, so a filter at rest too early shows.
             auto& envelope = r.add<EnvelopeGeneratorModuleKernel>(lane);
             set(envelope, EnvelopeGeneratorModuleParameter::level3, 0.25);
             auto& eq = r.add<EQBandModuleKernel>(lane);
             set(eq, EQBandModuleParameter::type, 2);
             set(eq, EQBandModuleParameter::frequency, 0.9);
             auto& filter = r.add<VAFilterModuleKernel>(lane);
             set(filter, VF::type, 4);
             set(filter, VF::frequency, 0.3);
             set(filter, VF::resonance, 0.3);
             r.link(envelope, 0, filter, std::size_t(VF::frequency), 0.7);
             r.add<DualPanModuleKernel>(lane);
             set(r.add<MidSideModuleKernel>(lane), MidSideModuleParameter::midSide, 0.7);
             set(r.add<PhaseInverterModuleKernel>(lane), PhaseInverterModuleParameter::left, 1);
             set(r.add<LevelModuleKernel>(lane), LevelModuleParameter::level, 0.8);
             r.add<PassthroughModuleKernel>(lane);
         },
         0,
         {}},
        {"InstrumentVoicesThatEndAtRest",
         kAudioUnitType_MusicDevice,
         8,
         [](Rig& r) {
             // No oscillator: what the notes move is the envelopes, the parameters they sweep
             // and the displays.
             const std::size_t lane =
                 r.h.addLane(ModuleLaneType::instrument, external(0), external(0));
             auto& envelope = r.add<EnvelopeGeneratorModuleKernel>(lane);
             set(envelope, EnvelopeGeneratorModuleParameter::time3, 0.2);
             set(envelope, EnvelopeGeneratorModuleParameter::biased, 1);
             set(r.add<RelativePitchModuleKernel>(lane), RelativePitchModuleParameter::cents, 0.8);
             r.add<FixedPitchModuleKernel>(lane);
             auto& filter = r.add<VAFilterModuleKernel>(lane);
             r.link(envelope, 0, filter, std::size_t(VF::frequency), -0.5);
             auto& amp = r.add<AmpEnvelopeModuleKernel>(lane);
             set(amp, AmpEnvelopeModuleParameter::release, 0.2);
             r.link(envelope, 1, amp, std::size_t(AmpEnvelopeModuleParameter::sustain), 0.3);
             r.add<VoiceActivityModuleKernel>(lane);
         },
         0,
         {}},
        {"ModulationAcrossLanes",
         kAudioUnitType_MusicDevice,
         4,
         [](Rig& r) {
             // A lane of resting modules whose envelope reaches into the effect lane: it never
             // skips (its pushes must go on), and neither does the lane it pushes into.
             const std::size_t sweeper =
                 r.h.addLane(ModuleLaneType::instrument, external(0), external(0));
             auto& envelope = r.add<EnvelopeGeneratorModuleKernel>(sweeper);
             set(envelope, EnvelopeGeneratorModuleParameter::level3, 0.4);
             r.add<AmpEnvelopeModuleKernel>(sweeper);
             const std::size_t voice = r.h.addLane(ModuleLaneType::instrument, external(0), bus(1));
             sawVoice(r, voice);
             filterChain(r, r.h.addLane(ModuleLaneType::audio, bus(1), external(0)));
             ModuleKernel& filter = *r.kernels[4];
             r.link(envelope, 0, filter, std::size_t(VF::frequency), 0.4);
             // A second sweep of the same cutoff from the oscillator's lane, releasing long
             // after the sound has ended: the sum of both pushes sets it every frame.
             auto& second = r.add<EnvelopeGeneratorModuleKernel>(voice);
             set(second, EnvelopeGeneratorModuleParameter::level3, 0.5);
             set(second, EnvelopeGeneratorModuleParameter::time3, 0.5);
             r.link(second, 0, filter, std::size_t(VF::frequency), 0.3);
         },
         SIZE_MAX,
         {0, 1, 2}},
    };
    return table;
}

/// The value's bits, either zero as +0: a skipped module leaves +0 where rendering may leave -0,
/// which no sum, product or comparison of later samples tells apart.
uint64_t valueBits(double x) {
    return bits(x + 0.0);
}

/// Every parameter's bound value and modulation display, every modulator's output, every
/// voice display value and the equalisers' memories.
std::vector<uint64_t> state(const std::vector<ModuleKernel*>& kernels) {
    std::vector<uint64_t> s;
    for (ModuleKernel* k : kernels) {
        appendKernelState(s, *k);
        if (dynamic_cast<VoiceActivityModuleKernel*>(k) != nullptr)
            for (uint64_t id = 0; id < VoiceActivityModuleKernel::displayValueCount; ++id)
                s.push_back(bits(*static_cast<const double*>(k->pullMetadata(id))));
        if (auto* eq = dynamic_cast<EQBandModuleKernel*>(k))
            for (const double2& m : {eq->filter.x1, eq->filter.x2, eq->filter.y1, eq->filter.y2})
                for (int c = 0; c < 2; ++c) s.push_back(valueBits(m[c]));
    }
    return s;
}

/// Every lane's voices at the last frame, in double precision: a tail far below what the
/// host's single-precision output shows still shows here.
std::vector<uint64_t> laneVoices(DSPKernel& kernel) {
    std::vector<uint64_t> s;
    for (const KernelLane& lane : kernel.lanes)
        for (int64_t v = 0; v < lane.voiceCount; ++v) {
            s.push_back(valueBits(lane.voiceState.left[std::size_t(v)]));
            s.push_back(valueBits(lane.voiceState.right[std::size_t(v)]));
        }
    return s;
}

enum class Wake { note, input, hostRamp, userValue };

/// Three rigs of one patch: blocks with skipping, blocks without, and sample by sample. They
/// get the same calls and events; the skipping rig decides when a stretch of silence has
/// reached rest.
class Triplet {
public:
    explicit Triplet(const Patch& p)
        : patch(p), skipping(p.type, p.voices), rendering(p.type, p.voices),
          samples(p.type, p.voices) {
        rendering.h.kernel().idleSkipping = false;
        samples.h.kernel().blockRendering = false;
        // Resting voices resume within a tolerance, not bit for bit: held apart here (see
        // VoiceRestingTest).
        for (Rig* r : rigs()) r->h.kernel().voiceResting = false;
        for (Rig* r : rigs()) {
            p.build(*r);
            r->h.render(1); // Every parameter takes its value.
        }
    }

    std::array<Rig*, 3> rigs() { return {&skipping, &rendering, &samples}; }

    /// One call of `frames` with these events (times relative to the call) and the input on
    /// or silent, compared across the three rigs.
    void call(uint32_t frames, const std::vector<AURenderEvent>& relative, bool input,
              const std::function<void(Rig&)>& before = {}) {
        for (Rig* r : rigs()) {
            for (uint32_t i = 0; i < frames; ++i) {
                const double t = double(r->h.sampleTime + i);
                r->h.inputLeft[i] = input ? float(0.5 * std::sin(0.031 * t)) : 0.0f;
                r->h.inputRight[i] = input ? float(0.4 * std::sin(0.017 * t)) : 0.0f;
            }
            if (before) before(*r);
            std::vector<AURenderEvent> events = relative;
            for (AURenderEvent& e : events) e.eventSampleTime += r->h.sampleTime;
            ASSERT_EQ(r->h.render(frames, events), noErr);
        }
        ++calls;
        for (Rig* r : {&rendering, &samples})
            for (uint32_t i = 0; i < frames; ++i) {
                ASSERT_EQ(bits(skipping.h.outputLeft[i]), bits(r->h.outputLeft[i]))
                    << patch.name << " call " << calls << " frame " << i;
                ASSERT_EQ(bits(skipping.h.outputRight[i]), bits(r->h.outputRight[i]))
                    << patch.name << " call " << calls << " frame " << i;
            }
        const auto s = state(skipping.kernels);
        ASSERT_EQ(s, state(rendering.kernels)) << patch.name << " call " << calls;
        ASSERT_EQ(s, state(samples.kernels)) << patch.name << " call " << calls;
        const auto v = laneVoices(skipping.h.kernel());
        ASSERT_EQ(v, laneVoices(rendering.h.kernel())) << patch.name << " call " << calls;
        ASSERT_EQ(v, laneVoices(samples.h.kernel())) << patch.name << " call " << calls;
    }

    uint64_t resting(std::size_t lane) { return skipping.h.kernel().lanes[lane].restingFrames(); }

    const Patch& patch;
    Rig skipping, rendering, samples;
    int calls = 0;
};

std::vector<AURenderEvent> chord(uint32_t at, uint8_t status, std::mt19937_64& rng) {
    std::vector<AURenderEvent> events;
    for (int i = 0; i < 3; ++i)
        events.push_back(
            RenderHarness::midiEvent(at, {status, uint8_t(48 + rng() % 24), uint8_t(90)}));
    return events;
}

class IdleSkippingTest : public ::testing::TestWithParam<std::size_t> {};

/// Notes (or input), then silence until the resting lane skips, then something arriving a few
/// frames after rest began: a note, input, a host ramp or a user-interface value; and again.
TEST_P(IdleSkippingTest, SkippedLanesRenderAsEveryStretchAndEverySampleDoBitForBit) {
    const Patch& patch = patches()[GetParam()];
    Triplet t(patch);
    std::mt19937_64 rng(GetParam() * 31 + 7);
    const bool effect = patch.type == kAudioUnitType_MusicEffect;
    const std::size_t watched = patch.restingLane != SIZE_MAX ? patch.restingLane : 0;
    std::size_t filter = 0; // the first VA Filter: host ramps and user values go to it
    while (dynamic_cast<VAFilterModuleKernel*>(t.skipping.kernels[filter]) == nullptr) ++filter;
    const Wake wakes[] = {Wake::note, Wake::input, Wake::hostRamp, Wake::userValue, Wake::note};
    for (Wake wake : wakes) {
        // Sound: notes struck and released at odd times, or the host's input.
        for (int c = 0; c < 6; ++c) {
            const auto frames = uint32_t(64 + rng() % 449);
            std::vector<AURenderEvent> events;
            if (!effect) events = chord(uint32_t(rng() % frames), c < 4 ? 0x90 : 0x80, rng);
            t.call(frames, events, effect);
            if (::testing::Test::HasFatalFailure()) return;
        }
        std::vector<AURenderEvent> offs;
        for (uint8_t n = 48; n < 72; ++n) offs.push_back(RenderHarness::midiEvent(0, {0x80, n, 0}));
        t.call(17, offs, false);
        // Silence until the watched lane has skipped (or a long while). Exact rest takes some
        // 709 time constants of the slowest decay (e^-709 is the smallest normal double).
        const uint64_t before = t.resting(watched);
        for (int c = 0; c < 400 && t.resting(watched) == before; ++c) {
            t.call(uint32_t(100 + rng() % 413), {}, false);
            if (::testing::Test::HasFatalFailure()) return;
        }
        if (patch.restingLane != SIZE_MAX) {
            ASSERT_GT(t.resting(watched), before) << patch.name << ": never came to rest";
        }
        // Something arrives just after rest began.
        const auto at = uint32_t(rng() % 4);
        std::vector<AURenderEvent> events;
        bool input = false;
        std::function<void(Rig&)> edit;
        switch (wake) {
        case Wake::note:
            events = chord(at, 0x90, rng);
            break;
        case Wake::input:
            input = effect;
            if (!effect) events = chord(at, 0x90, rng);
            break;
        case Wake::hostRamp:
            events.push_back(RenderHarness::parameterEvent(
                at, t.skipping.kernels[filter]->moduleAddress | std::size_t(VF::frequency), 0.7f,
                200));
            break;
        case Wake::userValue:
            edit = [filter](Rig& r) { set(*r.kernels[filter], VF::resonance, 0.2); };
            break;
        }
        t.call(uint32_t(5 + rng() % 300), events, input, edit);
        if (::testing::Test::HasFatalFailure()) return;
    }
    for (std::size_t lane : patch.busyLanes)
        EXPECT_EQ(t.resting(lane), 0u) << patch.name << " lane " << lane;
    EXPECT_EQ(t.rendering.h.kernel().lanes[watched].restingFrames(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Patches, IdleSkippingTest, ::testing::Range<std::size_t>(0, 4),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return patches()[info.param].name;
                         });

/// An effect lane skips once its input is silent and its filter's tail has died to exact zero
/// (denormals are flushed), and renders again as soon as input returns. The instrument lanes
/// never skip: their oscillators run on without notes, and where one feeds a filter (the
/// classic subtractive voice) the filter's state carries that into the next note.
TEST(IdleSkippingTest, AnEffectLaneSkipsOnlyOnceItsTailHasDied) {
    Rig r(kAudioUnitType_MusicDevice, 8);
    sawVoice(r, r.h.addLane(ModuleLaneType::instrument, external(0), bus(1)));
    filterChain(r, r.h.addLane(ModuleLaneType::audio, bus(1), external(0)));
    const std::size_t busy = r.h.addLane(ModuleLaneType::instrument, external(0), external(0));
    r.add<VAOscillatorModuleKernel>(busy);
    r.add<VAFilterModuleKernel>(busy);
    r.add<AmpEnvelopeModuleKernel>(busy);
    std::vector<KernelLane>& lanes = r.h.kernel().lanes;

    std::vector<AURenderEvent> on, off;
    for (uint8_t n : {48, 55, 60}) {
        on.push_back(RenderHarness::midiEvent(r.h.sampleTime, {0x90, n, 100}));
        off.push_back(RenderHarness::midiEvent(0, {0x80, n, 0}));
    }
    ASSERT_EQ(r.h.render(512, on), noErr);
    for (int c = 0; c < 40; ++c) ASSERT_EQ(r.h.render(512), noErr);
    EXPECT_EQ(lanes[1].restingFrames(), 0u) << "skipped while the notes sounded";

    for (AURenderEvent& e : off) e.eventSampleTime = r.h.sampleTime;
    ASSERT_EQ(r.h.render(512, off), noErr);
    // The release, then the tail, down to exact zero: the lane comes to rest.
    int silentCalls = 0;
    while (lanes[1].restingFrames() == 0 && silentCalls < 400) {
        ASSERT_EQ(r.h.render(512), noErr);
        ++silentCalls;
    }
    ASSERT_GT(lanes[1].restingFrames(), 0u) << "the effect lane never came to rest";
    const uint64_t restStart = lanes[1].restingFrames();
    for (int c = 0; c < 20; ++c) ASSERT_EQ(r.h.render(512), noErr);
    EXPECT_EQ(lanes[1].restingFrames() - restStart, 20u * 512u) << "every silent frame skipped";
    for (float x : r.h.outputLeft) EXPECT_EQ(x, 0.0f);

    // A note: the instrument sounds again, and the effect lane renders from that frame on.
    // The buffer is cut at the note: the ten silent frames before it are skipped, the rest
    // rendered.
    const uint64_t beforeNote = lanes[1].restingFrames();
    ASSERT_EQ(r.h.render(64, {RenderHarness::midiEvent(r.h.sampleTime + 10, {0x90, 60, 100})}),
              noErr);
    EXPECT_EQ(lanes[1].restingFrames() - beforeNote, 10u);
    EXPECT_NE(r.h.outputLeft[63], 0.0f);

    EXPECT_EQ(lanes[0].restingFrames(), 0u);
    EXPECT_EQ(lanes[2].restingFrames(), 0u);
}

/// The kernels that report rest do so after a reset, and stop while they hold a signal; the
/// kernels whose state runs on without input never do.
TEST(IdleSkippingTest, KernelsReportRestOnlyWhereTheirStateStandsStill) {
    Rig r(kAudioUnitType_MusicEffect, 1);
    const std::size_t lane = r.h.addLane(ModuleLaneType::audio, external(0), external(0));
    auto& filter = r.add<VAFilterModuleKernel>(lane);
    auto& eq = r.add<EQBandModuleKernel>(lane);
    set(eq, EQBandModuleParameter::gain, 0.8);
    auto& display = r.add<VoiceActivityModuleKernel>(lane);
    auto& oscillator = r.add<VAOscillatorModuleKernel>(lane);
    ASSERT_EQ(r.h.render(64), noErr);
    EXPECT_TRUE(filter.atRest());
    EXPECT_TRUE(eq.atRest());
    EXPECT_TRUE(display.atRest());
    EXPECT_FALSE(oscillator.atRest());

    for (uint32_t i = 0; i < 64; ++i) r.h.inputLeft[i] = 0.5f;
    ASSERT_EQ(r.h.render(64), noErr);
    EXPECT_FALSE(filter.atRest());
    EXPECT_FALSE(eq.atRest());
    EXPECT_FALSE(display.atRest());
    set(filter, VF::on, 0);
    ASSERT_EQ(r.h.render(1), noErr);
    EXPECT_TRUE(filter.atRest()) << "off, the filter passes its input and its state stands";
}

} // namespace
} // namespace vemo::test
