#include "core/kernels/audio/AmpEnvelopeModuleKernel.h"
#include "core/kernels/audio/VAFilterModuleKernel.h"
#include "core/kernels/audio/VAOscillatorModuleKernel.h"
#include "core/kernels/modulation/VibratoModuleKernel.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/ProbeKernels.h"
#include "tests/support/RenderHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

namespace vemo {
namespace {

using test::AllocationCounter;
using test::ProbeGainKernel;
using test::ProbeModulatorKernel;
using test::ProbeRecorderKernel;
using test::RenderHarness;

LaneRouting external(int64_t i) {
    return {LaneRoutingType::external, i};
}
LaneRouting bus(int64_t i) {
    return {LaneRoutingType::bus, i};
}

/// A graph that exercises every render path: MIDI through a bus into an 8-voice instrument,
/// modulation across lanes, audio buses, host parameter events; and lanes that render on their
/// own, which workers take when there are any.
struct BusyGraph {
    explicit BusyGraph(RenderHarness& h) {
        h.locked([](DSPKernel& k) { k.setPolyphonySettings({8, {}, {}}); });
        h.addLane(ModuleLaneType::midi, external(0), bus(0));
        const std::size_t instrument = h.addLane(ModuleLaneType::instrument, bus(0), bus(1));
        source = &h.append<ProbeRecorderKernel>(instrument);
        gain = &h.append<ProbeGainKernel>(instrument);
        const std::size_t effect = h.addLane(ModuleLaneType::audio, bus(1), external(0));
        modulator = &h.append<ProbeModulatorKernel>(effect);
        h.append<ProbeGainKernel>(effect);
        source->recording = false;
        source->parameters[ProbeRecorderKernel::levelParameter].setRampTarget(0.6, 0);
        modulator->level.fill(0.1);
        h.locked([&](DSPKernel&) {
            modulator->setModulationTarget(0, &gain->parameters[ProbeGainKernel::gainParameter]);
            modulator->setModulationTarget(
                1, &source->parameters[ProbeRecorderKernel::valueParameter]);
        });
        for (int i = 0; i < 4; ++i) {
            const std::size_t lane = h.addLane(ModuleLaneType::instrument, bus(0), external(0));
            ProbeRecorderKernel& recorder = h.append<ProbeRecorderKernel>(lane);
            recorder.recording = false;
            h.append<ProbeGainKernel>(lane);
        }
    }
    ProbeRecorderKernel* source;
    ProbeGainKernel* gain;
    ProbeModulatorKernel* modulator;
};

/// Renders 512-frame buffers through the unit's render block as a host does, into two output
/// buffers made once; buffer `index` starts at sample time index x 512.
struct HostBuffers {
    explicit HostBuffers(RenderHarness& h) : block(h.unit->internalRenderBlock()) {}
    AUAudioUnitStatus render(int64_t index, const AURenderEvent* events) {
        AudioBufferList list;
        list.numberBuffers = 2;
        list.buffers[0].data = left.data();
        list.buffers[1].data = right.data();
        AudioTimeStamp timestamp;
        timestamp.sampleTime = static_cast<double>(index * 512);
        uint32_t flags = 0;
        return block(&flags, &timestamp, 512, 0, &list, events, nullptr);
    }
    AUInternalRenderBlock block;
    std::vector<float> left = std::vector<float>(512);
    std::vector<float> right = std::vector<float>(512);
};

class RealTimeSafetyThreadsTest : public ::testing::TestWithParam<std::size_t> {};

/// On the render thread alone and with four workers (counted on every thread).
TEST_P(RealTimeSafetyThreadsTest, RenderingABusyGraphAllocatesNothingAfterWarmUp) {
    RenderHarness h(kAudioUnitType_MusicDevice, 48000.0);
    h.kernel().setRenderThreads(GetParam());
    BusyGraph graph(h);

    // Eight event lists played in turn: 32 notes held at most, parameter events every buffer.
    constexpr int lists = 8;
    std::vector<std::vector<AURenderEvent>> events(lists);
    for (int i = 0; i < lists; ++i) {
        for (int n = 0; n < 8; ++n) {
            const uint8_t note = static_cast<uint8_t>(40 + (i % 4) * 8 + n);
            const uint8_t status = i < 4 ? 0x90 : 0x80;
            events[i].push_back(RenderHarness::midiEvent(n * 50, {status, note, 100}));
        }
        events[i].push_back(RenderHarness::parameterEvent(
            300, graph.gain->moduleAddress | ProbeGainKernel::gainParameter, 0.1f * i, 64));
        for (std::size_t e = 0; e + 1 < events[i].size(); ++e)
            events[i][e].next = &events[i][e + 1];
    }

    HostBuffers host(h);
    auto renderBuffer = [&](int64_t index) {
        // Event times relative to this buffer's start.
        std::vector<AURenderEvent>& list_ = events[index % lists];
        for (std::size_t e = 0; e < list_.size(); ++e)
            list_[e].eventSampleTime = index * 512 + (e < 8 ? int64_t(e) * 50 : 300);
        return host.render(index, list_.data());
    };

    int64_t index = 0;
    for (; index < 200; ++index) ASSERT_EQ(renderBuffer(index), noErr); // warm-up
    std::size_t allocations = 0;
    {
        AllocationCounter counter(GetParam() > 1 ? AllocationCounter::Threads::all
                                                 : AllocationCounter::Threads::calling);
        for (; index < 200 + 500; ++index) renderBuffer(index); // about 5 s at 48 kHz
        allocations = counter.count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_TRUE(std::isfinite(host.left[100]));
}

TEST_P(RealTimeSafetyThreadsTest, AMIDIFloodAllocatesNothingAndWhatDoesNotFitIsDroppedAndCounted) {
    RenderHarness h(kAudioUnitType_MusicDevice, 48000.0);
    h.kernel().setRenderThreads(GetParam());
    BusyGraph graph(h);
    HostBuffers host(h);

    // Ordinary playing first: a few notes a buffer, so every vector has seen use.
    std::vector<AURenderEvent> notes;
    for (int n = 0; n < 8; ++n)
        notes.push_back(RenderHarness::midiEvent(n * 50, {uint8_t(n % 2 ? 0x80 : 0x90), 60, 90}));
    for (std::size_t e = 0; e + 1 < notes.size(); ++e) notes[e].next = &notes[e + 1];
    int64_t index = 0;
    for (; index < 200; ++index) {
        for (std::size_t e = 0; e < notes.size(); ++e)
            notes[e].eventSampleTime = index * 512 + int64_t(e) * 50;
        ASSERT_EQ(host.render(index, notes.data()), noErr);
    }
    ASSERT_EQ(h.kernel().midiRouter.droppedMessageCount(), 0u);

    // Then floods: hundreds of notes, note-offs and controllers in single frames, through the
    // MIDI lane and its bus into the 8-voice instrument (cable 0), and on a cable nobody reads.
    struct Burst {
        int64_t frame;
        uint8_t cable;
        int count;
    };
    const Burst bursts[] = {{0, 0, 700}, {17, 0, 520}, {40, 3, 600}, {300, 0, 400}};
    std::vector<AURenderEvent> flood;
    uint64_t droppedPerBuffer = 0;
    for (const Burst& b : bursts) {
        for (int n = 0; n < b.count; ++n) {
            const uint8_t status = n % 5 == 4 ? 0xB0 : n % 3 == 2 ? 0x80 : 0x90;
            flood.push_back(RenderHarness::midiEvent(
                b.frame, {status, uint8_t(24 + n % 80), uint8_t(1 + n % 120)}, b.cable));
        }
        droppedPerBuffer += static_cast<uint64_t>(std::max(0, b.count - int(midiVectorReserve)));
    }
    for (std::size_t e = 0; e + 1 < flood.size(); ++e) flood[e].next = &flood[e + 1];
    constexpr int floods = 50;
    std::size_t allocations = 0;
    {
        AllocationCounter counter(GetParam() > 1 ? AllocationCounter::Threads::all
                                                 : AllocationCounter::Threads::calling);
        for (int f = 0; f < floods; ++f, ++index) {
            for (std::size_t e = 0, b = 0, n = 0; e < flood.size(); ++e, ++n) {
                if (n == std::size_t(bursts[b].count)) {
                    ++b;
                    n = 0;
                }
                flood[e].eventSampleTime = index * 512 + bursts[b].frame;
            }
            host.render(index, flood.data());
        }
        allocations = counter.count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(h.kernel().midiRouter.droppedMessageCount(), floods * droppedPerBuffer)
        << "what a cable could not take in its frame, and nothing else";
    EXPECT_TRUE(
        std::all_of(host.left.begin(), host.left.end(), [](float x) { return std::isfinite(x); }));
}

TEST_P(RealTimeSafetyThreadsTest, AFloodOfReleasesFoldsWithoutAllocatingAndLeavesNoVoiceGated) {
    // Releases alone, more than a vector holds, on every channel: the cable's vector folds them
    // into All Notes Off. The held notes' own note-offs come last.
    RenderHarness h(kAudioUnitType_MusicDevice, 48000.0);
    h.kernel().setRenderThreads(GetParam());
    BusyGraph graph(h);
    HostBuffers host(h);
    // Event times within the buffer, made absolute before each render.
    std::vector<AURenderEvent> notes, releases;
    for (int n = 0; n < 8; ++n)
        notes.push_back(RenderHarness::midiEvent(100, {0x93, uint8_t(60 + n), 90}));
    for (int n = 0; n < 1200; ++n)
        releases.push_back(
            RenderHarness::midiEvent(30, {uint8_t(0x80 | n % 16), uint8_t(90 + n % 30), 0}));
    for (int n = 0; n < 8; ++n)
        releases.push_back(RenderHarness::midiEvent(30, {0x83, uint8_t(60 + n), 0}));
    for (auto* list : {&notes, &releases})
        for (std::size_t e = 0; e + 1 < list->size(); ++e) (*list)[e].next = &(*list)[e + 1];
    int64_t index = 0;
    const auto play = [&](std::vector<AURenderEvent>& events) {
        for (AURenderEvent& e : events) e.eventSampleTime += index * 512;
        const AUAudioUnitStatus status = host.render(index, events.data());
        for (AURenderEvent& e : events) e.eventSampleTime -= index * 512;
        ++index;
        return status;
    };
    const auto gated = [&] {
        int voices = 0;
        for (const KernelLane& lane : h.kernel().lanes)
            for (int64_t v = 0; v < lane.voiceCount; ++v)
                voices += lane.voiceState.gate[std::size_t(v)] != 0.0;
        return voices;
    };
    for (int warmUp = 0; warmUp < 10; ++warmUp) {
        ASSERT_EQ(play(notes), noErr);
        ASSERT_EQ(play(releases), noErr);
    }
    std::size_t allocations = 0;
    {
        AllocationCounter counter(GetParam() > 1 ? AllocationCounter::Threads::all
                                                 : AllocationCounter::Threads::calling);
        for (int f = 0; f < 50; ++f) {
            ASSERT_EQ(play(notes), noErr);
            ASSERT_GT(gated(), 0);
            ASSERT_EQ(play(releases), noErr);
            ASSERT_EQ(gated(), 0) << "buffer " << index;
        }
        allocations = counter.count();
    }
    EXPECT_EQ(allocations, 0u);
}

// Voices that come to rest behind their Amp Envelope and resume with a replay of the rest (a
// vibrato moving their pitch all along, a filter that needs the replay).
TEST(RealTimeSafetyTest, VoicesThatRestAndResumeAllocateNothing) {
    RenderHarness h(kAudioUnitType_MusicDevice, 48000.0);
    h.locked([](DSPKernel& k) { k.setPolyphonySettings({8, {}, {}}); });
    const std::size_t lane = h.addLane(ModuleLaneType::instrument, external(0), external(0));
    h.append<VibratoModuleKernel>(lane);
    h.append<VAOscillatorModuleKernel>(lane);
    auto& filter = h.append<VAFilterModuleKernel>(lane);
    filter.parameters[std::size_t(VAFilterModuleParameter::frequency)].setUIValue(0.6);
    auto& amp = h.append<AmpEnvelopeModuleKernel>(lane);
    amp.parameters[std::size_t(AmpEnvelopeModuleParameter::release)].setUIValue(0.1);

    // Chords struck and released, and rests of several lengths in between: the event lists of
    // a cycle of 24 calls, made before the rendering.
    std::vector<std::vector<AURenderEvent>> events(24);
    for (int64_t phase : {0, 2})
        for (uint8_t note : {48, 55, 60})
            events[std::size_t(phase)].push_back(
                RenderHarness::midiEvent(10, {uint8_t(phase == 0 ? 0x90 : 0x80), note, 100}));
    for (int64_t phase : {9, 10})
        events[std::size_t(phase)].push_back(
            RenderHarness::midiEvent(200, {uint8_t(phase == 9 ? 0x90 : 0x80), 67, 90}));
    for (auto& list : events)
        for (std::size_t e = 0; e + 1 < list.size(); ++e) list[e].next = &list[e + 1];
    std::vector<float> left(512), right(512);
    AUInternalRenderBlock block = h.unit->internalRenderBlock();
    auto renderCall = [&](int64_t index) {
        AudioBufferList buffers;
        buffers.numberBuffers = 2;
        buffers.buffers[0].data = left.data();
        buffers.buffers[1].data = right.data();
        AudioTimeStamp timestamp;
        timestamp.sampleTime = static_cast<double>(index * 512);
        std::vector<AURenderEvent>& list = events[std::size_t(index % 24)];
        for (AURenderEvent& e : list)
            e.eventSampleTime = index * 512 + (list.size() == 3 ? 10 : 200);
        uint32_t flags = 0;
        return block(&flags, &timestamp, 512, 0, &buffers, list.empty() ? nullptr : list.data(),
                     nullptr);
    };
    int64_t index = 0;
    for (; index < 100; ++index) ASSERT_EQ(renderCall(index), noErr); // warm-up
    const uint64_t restedBefore = h.kernel().lanes[lane].voiceRestingFrames();
    std::size_t allocations = 0;
    {
        AllocationCounter counter;
        for (; index < 100 + 240; ++index) renderCall(index);
        allocations = counter.count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_GT(h.kernel().lanes[lane].voiceRestingFrames(), restedBefore) << "the voices rested";
}

void removeAndRestoreTarget(RenderHarness& h, BusyGraph& g) {
    h.kernel().removeModulationTarget(g.modulator, 1);
    h.locked([&](DSPKernel&) {
        g.modulator->setModulationTarget(
            1, &g.source->parameters[ProbeRecorderKernel::valueParameter]);
    });
}

/// With workers, also while the pool changes.
TEST_P(RealTimeSafetyThreadsTest, EditsAndValueChangesOnTheMainThreadRaceNothingWhileRendering) {
    // Meaningful under the thread sanitizer (scripts/test tsan); elsewhere it checks that
    // concurrent edits neither crash nor deadlock.
    RenderHarness h(kAudioUnitType_MusicEffect, 48000.0);
    h.inputLeft.assign(64, 0.1f);
    h.inputRight.assign(64, 0.1f);
    h.allocate(48000.0);
    h.kernel().setRenderThreads(GetParam());
    BusyGraph graph(h);

    std::atomic<bool> stop{false};
    std::atomic<int> buffers{0};
    std::thread renderer([&] {
        while (!stop.load()) {
            h.render(64, {RenderHarness::midiEvent(h.sampleTime, {0x90, 60, 100})});
            buffers.fetch_add(1);
        }
    });

    for (int round = 0; round < 150; ++round) {
        // Let the renderer through at least one buffer per round.
        const int seen = buffers.load();
        while (buffers.load() == seen) std::this_thread::yield();
        ModuleAdapter& gainAdapter = *h.adapters[1];
        gainAdapter.setUIValueForParameter(static_cast<float>(round % 10) / 10.0f,
                                           ProbeGainKernel::gainParameter);
        (void)gainAdapter.uiValueForParameterAt(ProbeGainKernel::gainParameter);
        (void)gainAdapter.modulationUIValueForParameterAt(ProbeGainKernel::gainParameter);
        (void)h.kernel().tempo.load();

        // A lane with a module arrives, moves and leaves.
        const std::size_t lane = h.addLane(ModuleLaneType::audio, bus(2), external(0));
        auto& extra = h.append<ProbeGainKernel>(lane);
        h.locked([&](DSPKernel& k) { k.moveLane(lane, 0); });
        h.locked([&](DSPKernel& k) { k.setPolyphonySettings({round % 2 ? 4 : 8, {}, {}}); });
        h.locked([&](DSPKernel& k) { k.removeLane(0); });
        h.adapters.erase(std::find_if(h.adapters.begin(), h.adapters.end(),
                                      [&](auto& a) { return a->kernel() == &extra; }));

        // A state load: suspend, reset, resume.
        if (round % 10 == 0) {
            const DSPKernel::LoadGuard load(h.kernel());
            h.unit->reset();
        }
        removeAndRestoreTarget(h, graph);
        if (GetParam() > 1 && round % 25 == 24)
            h.kernel().setRenderThreads(h.kernel().renderThreads() == GetParam() ? 2 : GetParam());
    }
    stop = true;
    renderer.join();
    EXPECT_GT(buffers.load(), 0);
}

INSTANTIATE_TEST_SUITE_P(RenderThreads, RealTimeSafetyThreadsTest, ::testing::Values(1u, 5u));

} // namespace
} // namespace vemo
