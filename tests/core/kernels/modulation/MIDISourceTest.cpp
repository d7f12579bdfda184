/*
 * Drives MIDISourceModuleKernel one sample at a time through LaneRunner and checks its output per
 * voice for each selectable input, the gain and bias curve, smoothing, the display records, the On
 * switch and per-note random draws. Each test sets parameters with setUI or setValue, adds the
 * kernel to a lane, then feeds one sample of messages with play and runs further samples with
 * lane.run or record. Expected values are normalised MIDI data: a 7-bit value over 127, or a
 * signed offset around zero for key and bend.
 */
#include "core/engine/ShapingFunctions.h"
#include "core/kernels/modulation/MIDISourceModuleKernel.h"
#include "tests/core/kernels/modulation/ModulatorTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vemo {
namespace {

using P = MIDISourceModuleParameter;
using I = MIDISourceModuleKernel::Input;
using test::controlChange;
using test::LaneRunner;
using test::noteOff;
using test::noteOn;
using test::play;
using test::record;
using test::setUI;
using test::setValue;

// Splits a 14-bit bend value into a low and a high 7-bit data byte: 8192 gives 0 and 64, 16383
// gives 127 and 127.
MIDIMessage bend(int value) {
    return {0xE0, static_cast<uint8_t>(value & 0x7F), static_cast<uint8_t>(value >> 7)};
}

// One row of the input table: the input index chosen through P::input, the messages of a single
// sample, and the output expected from that sample on.
struct InputCase {
    const char* name;
    int32_t input;
    MIDIMessageVector messages;
    double expected;
};

TEST(MIDISourceTest, EachInputScaledOnAOneVoiceLane) {
    // Key tracking in these rows is 0 at key 60 and rises by 0.5 over 60 keys, with keys above 120
    // reading as 120; bend is 0 at 8192 and ±0.5 at its two ends.
    const InputCase cases[] = {
        {"velocity 127", I::velocity, {noteOn(60, 127)}, 1.0},
        {"velocity 64", I::velocity, {noteOn(60, 64)}, 64.0 / 127.0},
        {"release velocity", I::releaseVelocity, {noteOff(60, 40)}, 40.0 / 127.0},
        {"release by note-on velocity 0", I::releaseVelocity, {noteOn(60, 0)}, 0.0},
        {"key 60", I::keyTrack, {noteOn(60)}, 0.0},
        {"key 120", I::keyTrack, {noteOn(120)}, 0.5},
        {"key 127 counts as 120", I::keyTrack, {noteOn(127)}, 0.5},
        {"key 0", I::keyTrack, {noteOn(0)}, -0.5},
        {"bend centre", I::pitchBend, {bend(8192)}, 0.0},
        {"bend up", I::pitchBend, {bend(16383)}, 0.5},
        {"bend down", I::pitchBend, {bend(0)}, -0.5},
        {"aftertouch", I::aftertouch, {{0xD0, 100, 0}}, 100.0 / 127.0},
        {"poly aftertouch", I::polyAftertouch, {{0xA0, 60, 90}}, 90.0 / 127.0},
        {"gate on", I::noteGate, {noteOn(60)}, 1.0},
        {"gate off", I::noteGate, {noteOn(60), noteOff(60)}, 0.0},
        {"CC 1 (item 9)", I::firstControlChange + 1, {controlChange(1, 127)}, 1.0},
        {"CC 74", I::firstControlChange + 74, {controlChange(74, 32)}, 32.0 / 127.0},
        {"another CC is ignored", I::firstControlChange + 74, {controlChange(1, 32)}, 0.0},
        {"the last of several messages wins",
         I::velocity,
         {noteOn(60, 10), noteOn(62, 20)},
         20.0 / 127.0},
    };
    // Audio and MIDI lanes are both built with one voice here, so every row must give the same
    // output in either.
    for (const ModuleLaneType type : {ModuleLaneType::audio, ModuleLaneType::midi}) {
        for (const InputCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", lane " << int(type));
            MIDISourceModuleKernel source;
            LaneRunner lane(type);
            setUI(source, P::input, c.input);
            lane.add(source);
            play(lane, c.messages);
            // The value must appear in the very sample that carries the message and then survive
            // ten more samples with no messages.
            EXPECT_NEAR(source.output[0], c.expected, 1e-12) << "from the same sample on";
            lane.run(10);
            EXPECT_NEAR(source.output[0], c.expected, 1e-12) << "and held";
        }
    }
}

// With four voices, the two note-ons take voices 0 and 1 in order and voice 2 stays at 0; a
// note-off then lowers only the voice holding that key.
TEST(MIDISourceTest, NoteInputsFollowEachVoiceOfAnInstrumentLane) {
    MIDISourceModuleKernel source;
    LaneRunner lane(ModuleLaneType::instrument, 4);
    setUI(source, P::input, I::noteGate);
    lane.add(source);
    play(lane, {noteOn(60), noteOn(64)});
    EXPECT_EQ(source.output[0], 1.0);
    EXPECT_EQ(source.output[1], 1.0);
    EXPECT_EQ(source.output[2], 0.0);
    play(lane, {noteOff(60)});
    EXPECT_EQ(source.output[0], 0.0);
    EXPECT_EQ(source.output[1], 1.0);

    // Released by the sustain pedal: the voice's gate falls only when the pedal goes up.
    play(lane, {controlChange(64, 127)});
    // Key 64 sounds on voice 1, so its release is held back while the pedal is down.
    play(lane, {noteOff(64)});
    EXPECT_EQ(source.output[1], 1.0);
    play(lane, {controlChange(64, 0)});
    EXPECT_EQ(source.output[1], 0.0);
}

// Velocity is read per voice: 127 gives 1, 0x40 gives 64/127, and an unused voice gives 0. A
// control change, once it is selected, reaches all four voices alike.
TEST(MIDISourceTest, VelocityAndKeyPerVoiceAndControllersForAll) {
    MIDISourceModuleKernel source;
    LaneRunner lane(ModuleLaneType::instrument, 4);
    setUI(source, P::input, I::velocity);
    lane.add(source);
    play(lane, {noteOn(60, 127), noteOn(64, 0x40)});
    EXPECT_EQ(source.output[0], 1.0);
    EXPECT_NEAR(source.output[1], 64.0 / 127.0, 1e-12)
        << "the identity curve, within its 1e-12 guard";
    EXPECT_EQ(source.output[2], 0.0);

    setUI(source, P::input, I::firstControlChange + 1);
    play(lane, {controlChange(1, 127)});
    for (int v = 0; v < 4; ++v) EXPECT_EQ(source.output[v], 1.0) << v;
}

// Pressure for key 64 moves only voice 1, which holds that key; voice 0, holding key 60, stays at
// 0.
TEST(MIDISourceTest, PolyAftertouchFollowsEveryVoiceContinuously) {
    MIDISourceModuleKernel source;
    LaneRunner lane(ModuleLaneType::instrument, 2);
    setUI(source, P::input, I::polyAftertouch);
    lane.add(source);
    play(lane, {noteOn(60), noteOn(64)});
    play(lane, {{0xA0, 64, 127}});
    EXPECT_EQ(source.output[0], 0.0);
    EXPECT_EQ(source.output[1], 1.0);
}

// Gain and bias go from -1...1 to the 0...1 UI range by 0.5x + 0.5, so gain 1 is UI 1 and gain -1
// is UI 0. The expected values pass 64 at gain 1 and 1/64 at gain -1 to the curve, with 0.5 at
// bias 0.
TEST(MIDISourceTest, GainAndBiasShapeTheCurve) {
    struct Case {
        double gain, bias;
        int velocity;
        double expected;
    };
    const Case cases[] = {
        {0.0, -1.0, 40, 40.0 / 127.0}, // slope 1 is the identity for every bias
        {1.0, 0.0, 40, CSchlickCurveFunction(40.0 / 127.0, 64.0, 0.5)},
        {1.0, 0.0, 90, CSchlickCurveFunction(90.0 / 127.0, 64.0, 0.5)},
        {-1.0, 0.0, 40, CSchlickCurveFunction(40.0 / 127.0, 1.0 / 64.0, 0.5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "gain " << c.gain << " bias " << c.bias << " velocity " << c.velocity);
        MIDISourceModuleKernel source;
        LaneRunner lane(ModuleLaneType::audio);
        setUI(source, P::gain, 0.5 * c.gain + 0.5);
        setUI(source, P::bias, 0.5 * c.bias + 0.5);
        lane.add(source);
        play(lane, {noteOn(60, static_cast<uint8_t>(c.velocity))});
        EXPECT_NEAR(source.output[0], c.expected, 1e-12);
    }
    // Gain 1 and Bias 0: a steep S-curve around one half.
    EXPECT_LT(cases[1].expected, 0.05);
    // With 64 and 0.5, velocity 40 (about 0.31) lands below 0.05 and velocity 90 (about 0.71)
    // lands above 0.95.
    EXPECT_GT(cases[2].expected, 0.95);
}

TEST(MIDISourceTest, SmoothFollowsAJumpWithItsTimeConstant) {
    MIDISourceModuleKernel source;
    LaneRunner lane(ModuleLaneType::audio);
    setUI(source, P::input, I::noteGate);
    setValue(source, P::smooth, 0.05);
    lane.add(source);
    play(lane, {noteOn(60)});
    // The note-on sample counts as the first, so rise[2398] is the 2400th sample after the jump.
    // That is one time constant at 48 kHz, where a first-order rise reaches 1 - e^-1, about 0.632.
    const auto rise = record(lane, source, 2400);
    EXPECT_NEAR(rise[2398], 1.0 - std::exp(-1.0), 1e-3) << "2400 samples are 0.05 s";
}

TEST(MIDISourceTest, DisplayRecordsShowTheCurveAndTheLatestInput) {
    MIDISourceModuleKernel source;
    // Even before any processing, record 0 exists with s and t both 1. Id 2 returns null.
    const auto* graph = static_cast<const MIDISourceModuleGraphData*>(source.pullMetadata(0));
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->s, 1.0);
    EXPECT_EQ(graph->t, 1.0);
    EXPECT_EQ(source.pullMetadata(2), nullptr);

    LaneRunner lane(ModuleLaneType::audio);
    setUI(source, P::gain, 0.75); // Gain 0.5: slope 8
    setUI(source, P::bias, 0.5);  // Bias 0: threshold 0.5
    lane.add(source);
    play(lane, {noteOn(60, 127)});
    // publishMetadata must run before pullMetadata shows the latest sample; after it, s and t
    // follow the new gain and bias settings.
    source.publishMetadata();
    graph = static_cast<const MIDISourceModuleGraphData*>(source.pullMetadata(0));
    const auto* dot =
        static_cast<const MIDISourceModuleGraphIndicatorData*>(source.pullMetadata(1));
    ASSERT_NE(dot, nullptr);
    EXPECT_DOUBLE_EQ(graph->s, 8.0);
    EXPECT_DOUBLE_EQ(graph->t, 0.5);
    // Velocity 127 puts the dot at x 1, and its y is the shaped value the kernel sent.
    EXPECT_EQ(dot->x, 1.0);
    EXPECT_EQ(dot->y, source.output[0]);
}

// On set to 0 forces 0 on the next sample. Setting it back to 1 restores 1.0 without a new note,
// so the held velocity outlasts the off period.
TEST(MIDISourceTest, OffSendsZeroAndKeepsTheTargets) {
    MIDISourceModuleKernel source;
    LaneRunner lane(ModuleLaneType::audio);
    lane.add(source);
    play(lane, {noteOn(60, 127)});
    setUI(source, P::on, 0);
    lane.run();
    EXPECT_EQ(source.output[0], 0.0);
    setUI(source, P::on, 1);
    lane.run();
    EXPECT_EQ(source.output[0], 1.0);
}

// The draw happens on the note-on sample and holds through later samples. A second note draws a
// new value in [0, 1).
TEST(MIDISourceTest, RandomOnNoteOnDrawsOncePerNote) {
    MIDISourceModuleKernel source;
    LaneRunner lane(ModuleLaneType::audio);
    setUI(source, P::input, I::randomOnNoteOn);
    lane.add(source);
    play(lane, {noteOn(60)});
    const double first = source.output[0];
    lane.run(10);
    EXPECT_EQ(source.output[0], first);
    play(lane, {noteOn(62)});
    EXPECT_NE(source.output[0], first);
    EXPECT_GE(source.output[0], 0.0);
    EXPECT_LT(source.output[0], 1.0);
}

} // namespace
} // namespace vemo
