/*
 * Drives the panic, MIDI-channel and control-change kernels one sample at a time through
 * MIDITestLane and compares the hex text of what leaves the lane. setValue writes a parameter in
 * its own units, and the next play shows how the kernel reacts to that change together with that
 * sample's incoming MIDI. One test goes through ModuleAdapter instead, to exercise the
 * user-interface value and ramp path of the panic button. Messages a kernel generates come after
 * the messages it passes through in the same sample.
 */
#include "core/kernels/midi/ControlChangeModuleKernel.h"
#include "core/kernels/midi/MIDIChannelModuleKernel.h"
#include "core/kernels/midi/PanicModuleKernel.h"
#include "tests/core/kernels/midi/MIDITestLane.h"

#include "core/engine/ModuleAdapter.h"

#include <gtest/gtest.h>

#include <string>

namespace vemo {
namespace {

using test::MIDITestLane;
using test::setValue;

// Controller 123 (7B) with value 0 on channels 0 to 15 in that order: the output of one panic
// press.
const std::string allNotesOff = "B0 7B 00, B1 7B 00, B2 7B 00, B3 7B 00, B4 7B 00, B5 7B 00, "
                                "B6 7B 00, B7 7B 00, B8 7B 00, B9 7B 00, BA 7B 00, BB 7B 00, "
                                "BC 7B 00, BD 7B 00, BE 7B 00, BF 7B 00";

TEST(PanicTest, EveryPressSendsAllNotesOffOnEveryChannelOnce) {
    PanicModuleKernel panic;
    MIDITestLane lane{panic};
    EXPECT_EQ(lane.play(), "");
    setValue(panic, PanicModuleParameter::panic, 1);
    EXPECT_EQ(lane.play(), allNotesOff);
    // The press fired once; the value still stored does not fire again, and passing MIDI goes
    // through untouched.
    EXPECT_EQ(lane.play("90 3C 64"), "90 3C 64");
    // The stored value still reads 1: a second press writes 1 again and fires again.
    setValue(panic, PanicModuleParameter::panic, 1);
    // The messages generated by the press follow the lane's own input.
    EXPECT_EQ(lane.play("90 3C 64"), "90 3C 64, " + allNotesOff);
    EXPECT_EQ(lane.play(), "");
    // A value of 0.4 does not count as a press.
    setValue(panic, PanicModuleParameter::panic, 0.4);
    EXPECT_EQ(lane.play(), "");
}

TEST(PanicTest, UserInterfacePressesRefireAndReadBackZero) {
    ModuleAdapter adapter(std::make_unique<PanicModuleKernel>());
    auto& panic = static_cast<PanicModuleKernel&>(*adapter.kernel());
    MIDITestLane lane{panic};
    for (int press = 0; press < 2; ++press) {
        // Writing 1 through the adapter reads back 0 straight away; the loop checks that writing 1
        // a second time still fires.
        adapter.setUIValueForParameter(1.0f, 0);
        EXPECT_EQ(adapter.uiValueForParameterAt(0), 0.0f);
        panic.parameters[0].startUIRamp(); // what the engine does at the next segment
        EXPECT_EQ(lane.play(), allNotesOff) << "press " << press;
        // Each press fires exactly once.
        EXPECT_EQ(lane.play(), "");
    }
}

TEST(MIDIChannelTest, ModifyMovesLiveMessagesAndLeavesDeletedOnesDeleted) {
    MIDIChannelModuleKernel channel;
    MIDITestLane lane{channel};
    setValue(channel, MIDIChannelModuleParameter::channel, 4);
    // Status bytes below 80 hex stay as they are. Every other status, F8 included, gets its low
    // nibble replaced with the channel, so 91 becomes 94, F8 becomes F4 and B0 becomes B4.
    EXPECT_EQ(lane.play("91 3C 64, F8 00 00, 00 3C 64, 05 3C 64, B0 7B 00"),
              "94 3C 64, F4 00 00, 00 3C 64, 05 3C 64, B4 7B 00");
}

TEST(MIDIChannelTest, FilterKeepsOnlyTheChannelInOrder) {
    MIDIChannelModuleKernel channel;
    MIDITestLane lane{channel};
    // Mode 0 filters: with the channel at its starting value, only the channel 0 messages (90 and
    // B0) pass, and they keep their order.
    setValue(channel, MIDIChannelModuleParameter::mode, 0);
    EXPECT_EQ(lane.play("90 3C 64, 81 3C 00, B0 01 40"), "90 3C 64, B0 01 40");
    EXPECT_EQ(lane.play(), "");
    setValue(channel, MIDIChannelModuleParameter::channel, 15);
    // Every status with low nibble F passes on channel 15, FF and EF included; 90 is dropped.
    EXPECT_EQ(lane.play("9F 3C 64, 90 3C 64, FF 00 00, EF 00 40"), "9F 3C 64, FF 00 00, EF 00 40");
    setValue(channel, MIDIChannelModuleParameter::on, 0);
    // Switched off, the kernel passes every message.
    EXPECT_EQ(lane.play("90 3C 64, 81 3C 00"), "90 3C 64, 81 3C 00");
}

TEST(ControlChangeTest, SendsOnceForEachNewWholeValue) {
    ControlChangeModuleKernel cc;
    MIDITestLane lane{cc};
    using P = ControlChangeModuleParameter;
    EXPECT_EQ(lane.play(), ""); // the first update writes the same 0: nothing to send
    setValue(cc, P::value, 64);
    // The new value goes out after the passing note, on channel 0 and controller 1 (B0 01), as 40
    // hex, which is 64.
    EXPECT_EQ(lane.play("90 3C 64"), "90 3C 64, B0 01 40");
    EXPECT_EQ(lane.play(), "");
    setValue(cc, P::value, 64);
    EXPECT_EQ(lane.play(), "");
    setValue(cc, P::value, 64.4); // stepped to 64: unchanged
    EXPECT_EQ(lane.play(), "");
    setValue(cc, P::value, 64.6);
    // 64.6 steps to 65 (41 hex), a new whole value, so it is sent.
    EXPECT_EQ(lane.play(), "B0 01 41");
    setValue(cc, P::channel, 9);
    setValue(cc, P::ccNumber, 74);
    // Changing only the channel and the controller number sends nothing. The next change of value
    // uses them: B9 4A 7F is channel 9, controller 74, value 127.
    EXPECT_EQ(lane.play(), "");
    setValue(cc, P::value, 127);
    EXPECT_EQ(lane.play(), "B9 4A 7F");
}

TEST(ControlChangeTest, AChangeWhileOffIsSentWhenSwitchedOn) {
    ControlChangeModuleKernel cc;
    MIDITestLane lane{cc};
    using P = ControlChangeModuleParameter;
    setValue(cc, P::on, 0);
    setValue(cc, P::value, 10);
    // While the kernel is off, the change to 10 is held back, and reset does not clear it.
    EXPECT_EQ(lane.play(), "");
    cc.reset();
    EXPECT_EQ(lane.play(), "");
    setValue(cc, P::on, 1);
    // Switching on sends the pending value 10 (0A) once.
    EXPECT_EQ(lane.play(), "B0 01 0A");
    EXPECT_EQ(lane.play(), "");
}

} // namespace
} // namespace vemo
