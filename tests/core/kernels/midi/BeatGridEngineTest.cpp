// The beat-grid MIDI kernels inside a whole MIDI processor unit: host MIDI in through render
// events, MIDI out to the host, and the engine's clock following a host whose transport cycles.

#include "core/kernels/midi/ArpeggiatorModuleKernel.h"
#include "core/kernels/midi/EuclidModuleKernel.h"
#include "core/kernels/midi/NoteEchoModuleKernel.h"
#include "core/kernels/midi/NoteLengthModuleKernel.h"
#include "core/kernels/midi/StrummerModuleKernel.h"
#include "tests/core/kernels/midi/BeatGridHarness.h"
#include "tests/support/RenderHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace vemo {
namespace {

using test::NoteLedger;
using test::RenderHarness;

constexpr LaneRouting cable0{LaneRoutingType::external, 0};
constexpr double rate = 48000.0;
constexpr double samplesPerBeat = 24000.0; // at 120 BPM

/// A MIDI processor unit in a host playing a four-beat cycle from beat 4 to 8, with one MIDI
/// lane from host cable 0 to host cable 0.
struct CyclingHost {
    CyclingHost() : h(kAudioUnitType_MIDIProcessor, rate) {
        h.hasMusicalContext = h.hasTransport = true;
        h.transportFlags = AUHostTransportStateMoving | AUHostTransportStateCycling;
        h.hostCycleStart = 4.0;
        h.hostCycleEnd = 8.0;
        h.allocate(rate);
        lane = h.addLane(ModuleLaneType::midi, cable0, cable0);
    }

    /// Lets the All Notes Off of the module insertion go out, then places the song position,
    /// as a host does when playback starts there.
    void locate(double beat) {
        h.render(16);
        h.sentMIDI.clear();
        h.kernel().beatPosition = beat;
        h.hostBeat = beat;
    }

    /// Renders in 512-frame buffers; `events` (times in frames from now) go with the first.
    void renderBeats(double beats, std::vector<AURenderEvent> events = {}) {
        const int64_t start = h.sampleTime;
        for (AURenderEvent& e : events) e.eventSampleTime += start;
        const auto frames = static_cast<int64_t>(std::llround(beats * samplesPerBeat));
        for (int64_t done = 0; done < frames; done += 512) {
            h.hostBeat = h.kernel().beatPosition; // a host in step with the unit
            const auto n = static_cast<AUAudioFrameCount>(std::min<int64_t>(512, frames - done));
            ASSERT_EQ(h.render(n, done == 0 ? events : std::vector<AURenderEvent>{}), noErr);
        }
    }

    static MIDIMessage message(const test::SentMIDI& sent) {
        MIDIMessage m{sent.bytes.at(0), 0, 0};
        if (sent.bytes.size() > 1) m.data1 = sent.bytes[1];
        if (sent.bytes.size() > 2) m.data2 = sent.bytes[2];
        return m;
    }

    int sounding() const {
        NoteLedger ledger;
        for (const auto& s : h.sentMIDI) ledger.take(message(s));
        return ledger.sounding();
    }

    RenderHarness h;
    std::size_t lane = 0;
};

TEST(BeatGridEngineTest, NoteLengthEndsNotesAtTheCycleWrap) {
    CyclingHost host;
    host.h.append<NoteLengthModuleKernel>(host.lane);
    host.locate(7.7); // the half-beat length would end the note at 8.2, past the cycle
    host.renderBeats(0.5, {RenderHarness::midiEvent(100, {0x90, 60, 100})});
    ASSERT_EQ(host.h.sentMIDI.size(), 2u);
    EXPECT_EQ(host.h.sentMIDI[0].bytes, (std::vector<uint8_t>{0x90, 60, 100}));
    EXPECT_EQ(host.h.sentMIDI[1].bytes, (std::vector<uint8_t>{0x80, 60, 64}));
    // Sent in the first sample after the wrap: 0.3 beat less 100 frames after the note.
    const int64_t wrap = static_cast<int64_t>(std::ceil(0.3 * samplesPerBeat));
    EXPECT_NEAR(static_cast<double>(host.h.sentMIDI[1].sampleTime - host.h.sentMIDI[0].sampleTime),
                static_cast<double>(wrap - 100), 1.0);
}

TEST(BeatGridEngineTest, ArpeggiatorPlaysOnTheGridOfTheLoop) {
    CyclingHost host;
    host.h.append<ArpeggiatorModuleKernel>(host.lane);
    host.locate(5.5);
    host.renderBeats(4.0, {RenderHarness::midiEvent(10, {0x90, 60, 100}),
                           RenderHarness::midiEvent(10, {0x90, 64, 100})});
    // Beats 6, 7, then the loop back to 4 and on to 5: one note on each.
    std::vector<int> ons;
    std::vector<int64_t> times;
    for (const auto& s : host.h.sentMIDI) {
        if (CyclingHost::message(s).isNoteOn()) {
            ons.push_back(s.bytes[1]);
            times.push_back(s.sampleTime);
        }
    }
    EXPECT_EQ(ons, (std::vector<int>{60, 64, 60, 64}));
    ASSERT_EQ(times.size(), 4u);
    for (std::size_t i = 1; i < times.size(); ++i)
        EXPECT_NEAR(static_cast<double>(times[i] - times[i - 1]), samplesPerBeat, 1.0) << i;
    EXPECT_EQ(host.sounding(), 1);
}

struct KindCase {
    const char* name;
    ModuleKernel& (*append)(RenderHarness&, std::size_t);
};

template <class K> ModuleKernel& appendKernel(RenderHarness& h, std::size_t lane) {
    return h.append<K>(lane);
}

/// Keys held over several turns of the loop, then released: nothing is left sounding, and
/// turning the module off afterwards adds nothing.
TEST(BeatGridEngineTest, NothingHangsAcrossLoopsOfTheHostCycle) {
    const KindCase kinds[] = {
        {"Arpeggiator", appendKernel<ArpeggiatorModuleKernel>},
        {"Euclid", appendKernel<EuclidModuleKernel>},
        {"Strummer", appendKernel<StrummerModuleKernel>},
        {"Note Echo", appendKernel<NoteEchoModuleKernel>},
        {"Note Length", appendKernel<NoteLengthModuleKernel>},
    };
    for (const KindCase& k : kinds) {
        CyclingHost host;
        ModuleKernel& kernel = k.append(host.h, host.lane);
        host.locate(6.6);
        host.renderBeats(9.0, {RenderHarness::midiEvent(0, {0x90, 60, 100}),
                               RenderHarness::midiEvent(0, {0x90, 64, 100}),
                               RenderHarness::midiEvent(0, {0x90, 67, 100})});
        host.renderBeats(8.0, {RenderHarness::midiEvent(0, {0x80, 60, 0}),
                               RenderHarness::midiEvent(0, {0x80, 64, 0}),
                               RenderHarness::midiEvent(0, {0x80, 67, 0})});
        EXPECT_EQ(host.sounding(), 0) << k.name;
        const std::size_t sent = host.h.sentMIDI.size();
        EXPECT_GE(sent, 6u) << k.name; // at least the chord and its note-offs
        host.renderBeats(0.1, {RenderHarness::parameterEvent(0, kernel.moduleAddress | 0, 0.0f)});
        EXPECT_EQ(host.h.sentMIDI.size(), sent) << k.name;
    }
}

} // namespace
} // namespace vemo
