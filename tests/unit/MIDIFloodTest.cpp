// Floods of MIDI in one frame through the whole unit, as a host renders it: whatever a flood
// costs, every note it releases stops sounding.

#include "tests/model/AudioUnitTestSupport.h"
#include "tests/support/MIDIFloods.h"
#include "tests/support/RenderHarness.h"
#include "tests/support/SignalMeasures.h"

#include <string>

namespace vemo::test {
namespace {

class MIDIFloodThroughTheUnit : public AudioUnitFixture,
                                public ::testing::WithParamInterface<MIDIFlood> {
protected:
    /// Renders `seconds` in buffers of 512 frames, the events at frame 100 of the first; the
    /// left channel.
    static std::vector<double> play(RenderHarness& host, double seconds,
                                    const std::vector<ShortMessage>& messages = {}) {
        std::vector<AURenderEvent> events;
        for (const ShortMessage& m : messages)
            events.push_back(RenderHarness::midiEvent(host.sampleTime + 100, {m[0], m[1], m[2]}));
        std::vector<double> left;
        for (int frames = 0; frames < int(seconds * 48000.0); frames += 512) {
            EXPECT_EQ(host.render(512, std::move(events)), noErr);
            events.clear();
            left.insert(left.end(), host.outputLeft.begin(), host.outputLeft.end());
        }
        return left;
    }

    /// Voices of the unit's lanes whose gate is on.
    static int gatedVoices(VemoAudioUnit& unit) {
        int gated = 0;
        for (const KernelLane& lane : unit.kernel()->lanes)
            for (int64_t v = 0; v < lane.voiceCount; ++v)
                gated += lane.voiceState.gate[std::size_t(v)] != 0.0;
        return gated;
    }
};

TEST_P(MIDIFloodThroughTheUnit, LeavesNoVoiceSounding) {
    const MIDIFlood& flood = GetParam();
    // The Default instrument plays the host's MIDI; with a Chord ahead of it in a MIDI lane,
    // the flood also goes through a kernel that makes notes and through a bus.
    for (const bool throughChord : {false, true}) {
        SCOPED_TRACE(throughChord ? "through a Chord and a bus" : "straight into the instrument");
        const auto unit = makeUnit();
        ModuleGrid& grid = unit->moduleGrid();
        if (throughChord) {
            ASSERT_TRUE(grid.insertLane(ModuleLaneType::midi, 0));
            ASSERT_NE(grid.addModule(ModuleType::chord, 0), nullptr);
            grid.setLaneInput({LaneRoutingType::external, 0}, 0);
            grid.setLaneOutput({LaneRoutingType::bus, 2}, 0);
            grid.setLaneInput({LaneRoutingType::bus, 2}, 1);
        }
        RenderHarness host(unit, 48000.0);
        play(host, 0.1);
        if (!flood.before.empty()) {
            EXPECT_GT(peak(play(host, 0.5, flood.before)), 0.05) << "the notes held sound";
        }
        play(host, 0.01, flood.flood);
        EXPECT_GT(unit->kernel()->midiRouter.droppedMessageCount(), 0u) << "it was a flood";
        play(host, 3.0);
        EXPECT_EQ(gatedVoices(*unit), 0);
        EXPECT_LT(peak(play(host, 0.1)), 1e-4);
    }
}

INSTANTIATE_TEST_SUITE_P(Floods, MIDIFloodThroughTheUnit, ::testing::ValuesIn(midiFloods()),
                         [](const ::testing::TestParamInfo<MIDIFlood>& info) {
                             return "Flood" + std::to_string(info.index);
                         });

} // namespace
} // namespace vemo::test
