// MIDI processors inside a whole MIDI effect unit: host MIDI and host parameter events in,
// what the host receives out.

#include "core/kernels/midi/ChordModuleKernel.h"
#include "core/kernels/midi/MIDIChannelModuleKernel.h"
#include "core/kernels/midi/NoteEventModuleKernel.h"
#include "core/kernels/midi/PanicModuleKernel.h"
#include "core/kernels/midi/TransposerModuleKernel.h"
#include "tests/support/RenderHarness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace vemo {
namespace {

using test::RenderHarness;

// Used as both the input and the output routing of each lane below, so host MIDI reaches the
// kernels and their output ends up in sentMIDI.
constexpr LaneRouting external0{LaneRoutingType::external, 0};

// ORs the parameter's enum value into the kernel's moduleAddress to form the address that a host
// parameter event targets.
template <class E> uint64_t address(const ModuleKernel& k, E parameter) {
    return k.moduleAddress | static_cast<uint64_t>(parameter);
}

/// What the host received, one "time: bytes" line per message.
std::string sent(const RenderHarness& h) {
    // Each line is the sample time, a colon, then each byte as two hex digits; the 32-byte buffer
    // holds either part.
    std::string out;
    for (const auto& m : h.sentMIDI) {
        char line[32];
        std::snprintf(line, sizeof line, "%lld:", static_cast<long long>(m.sampleTime));
        out += line;
        for (uint8_t b : m.bytes) {
            std::snprintf(line, sizeof line, " %02X", b);
            out += line;
        }
        out += "\n";
    }
    return out;
}

// All six parameter events land at sample 8, before the first note at 20. The expected output
// shows the chord adding notes 4 and 7 semitones up, the transposer adding 12, and the channel
// kernel turning status 90 into 94. So 60 (3C) comes out as 72, 76 and 79 (48, 4C, 4F), and the
// note-offs leave with velocity 40 hex.
TEST(MIDIProcessorRoadTest, ChordTransposerAndChannelShapeWhatTheHostReceives) {
    RenderHarness h(kAudioUnitType_MIDIProcessor);
    const std::size_t lane = h.addLane(ModuleLaneType::midi, external0, external0);
    auto& chord = h.append<ChordModuleKernel>(lane);
    auto& transposer = h.append<TransposerModuleKernel>(lane);
    auto& channel = h.append<MIDIChannelModuleKernel>(lane);
    ASSERT_EQ(h.render(8), noErr); // the lane flush of the edits
    // Drops whatever the first render sent, so the check below sees only this block's output.
    h.sentMIDI.clear();

    using C = ChordModuleParameter;
    ASSERT_EQ(
        h.render(64,
                 {RenderHarness::parameterEvent(8, address(chord, C::note2On), 1),
                  RenderHarness::parameterEvent(8, address(chord, C::note3On), 1),
                  RenderHarness::parameterEvent(8, address(chord, C::note2Pitch), 28.0f / 48.0f),
                  RenderHarness::parameterEvent(8, address(chord, C::note3Pitch), 31.0f / 48.0f),
                  RenderHarness::parameterEvent(
                      8, address(transposer, TransposerModuleParameter::semitones), 36.0f / 48.0f),
                  RenderHarness::parameterEvent(
                      8, address(channel, MIDIChannelModuleParameter::channel), 4),
                  RenderHarness::midiEvent(20, {0x90, 0x3C, 0x64}),
                  RenderHarness::midiEvent(30, {0x90, 0x78, 0x64}),
                  RenderHarness::midiEvent(40, {0x80, 0x3C, 0x00}),
                  RenderHarness::midiEvent(50, {0x80, 0x78, 0x00})}),
        noErr);
    // 120 + 12 leaves the keys: those notes are deleted and stay deleted on their way out.
    EXPECT_EQ(sent(h), "20: 94 48 64\n20: 94 4C 64\n20: 94 4F 64\n"
                       "40: 84 48 40\n40: 84 4C 40\n40: 84 4F 40\n");
}

TEST(MIDIProcessorRoadTest, EveryPanicPressReachesTheHost) {
    RenderHarness h(kAudioUnitType_MIDIProcessor);
    const std::size_t lane = h.addLane(ModuleLaneType::midi, external0, external0);
    auto& panic = h.append<PanicModuleKernel>(lane);
    const uint64_t button = address(panic, PanicModuleParameter::panic);
    ASSERT_EQ(h.render(8, {RenderHarness::parameterEvent(3, button, 1)}), noErr);
    ASSERT_EQ(h.render(8, {RenderHarness::parameterEvent(13, button, 1)}), noErr);
    // Two presses of 16 messages each; the press in the second render is neither lost nor merged
    // with the first.
    ASSERT_EQ(h.sentMIDI.size(), 32u);
    for (std::size_t i = 0; i < 32; ++i) {
        SCOPED_TRACE(i);
        // Each press's messages carry the sample time of their own parameter event.
        EXPECT_EQ(h.sentMIDI[i].sampleTime, i < 16 ? 3 : 13);
        EXPECT_EQ(h.sentMIDI[i].bytes,
                  (std::vector<uint8_t>{static_cast<uint8_t>(0xB0 | (i % 16)), 0x7B, 0x00}));
    }
}

TEST(MIDIProcessorRoadTest, NoteEventPlaysFromHostAutomation) {
    RenderHarness h(kAudioUnitType_MIDIProcessor);
    const std::size_t lane = h.addLane(ModuleLaneType::midi, external0, external0);
    auto& noteEvent = h.append<NoteEventModuleKernel>(lane);
    ASSERT_EQ(h.render(8), noErr);
    // Same as the chord test: keep only what this block sends.
    h.sentMIDI.clear();
    const uint64_t trigger = address(noteEvent, NoteEventModuleParameter::event);
    ASSERT_EQ(h.render(64, {RenderHarness::parameterEvent(20, trigger, 1),
                            RenderHarness::parameterEvent(50, trigger, 0)}),
              noErr);
    // A trigger value of 1 starts note 60 (3C) at velocity 50 hex, and 0 ends it with note-off
    // velocity 40 hex, each at the sample of its parameter event.
    EXPECT_EQ(sent(h), "20: 90 3C 50\n50: 80 3C 40\n");
}

} // namespace
} // namespace vemo
