/*
 * Tests two kernels that pass MIDI through unchanged while queueing records for a reader, which
 * pulls with pullMetadata(0) until it gets null. Capture queues a start record, each message with
 * its beat, and a stop record, but only while started and switched on. Its queue has a fixed room,
 * and surplus records are dropped. Logger keeps each message with its beat in a ring; when the
 * ring refuses entries, it flags the next one it stores. Both are driven through MIDITestLane, and
 * describe turns records into text for comparison.
 */
#include "core/kernels/midi/MIDICaptureModuleKernel.h"
#include "core/kernels/midi/MIDILoggerModuleKernel.h"
#include "tests/core/kernels/midi/MIDITestLane.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace vemo {
namespace {

using test::MIDITestLane;
using test::setValue;
using Status = MIDICaptureModuleDataStatus;

/// A capture record as text: "start 4", "stop 4.5" or "event 4 90 3C 64".
std::string describe(const MIDICaptureModuleData& r) {
    // Any status that is neither start nor stop is printed as an event.
    std::string out = r.status == Status::start  ? "start "
                      : r.status == Status::stop ? "stop "
                                                 : "event ";
    char buffer[48];
    // %g prints beat 4.0 as "4" and 4.5 as "4.5", which the expected strings rely on.
    std::snprintf(buffer, sizeof buffer, "%g", r.beat);
    out += buffer;
    if (r.status == Status::event) {
        // The three message bytes print as two-digit uppercase hex, matching the lane's input
        // text.
        std::snprintf(buffer, sizeof buffer, " %02X %02X %02X", r.message[0], r.message[1],
                      r.message[2]);
        out += buffer;
    }
    return out;
}

// lane is declared after capture because it is built from a reference to it, and members are
// constructed in declaration order.
class MIDICaptureTest : public ::testing::Test {
protected:
    /// Everything queued so far; the final pull that ends the drain waits 100 ms.
    std::vector<std::string> drain() {
        std::vector<std::string> out;
        while (const void* r = capture.pullMetadata(0))
            out.push_back(describe(*static_cast<const MIDICaptureModuleData*>(r)));
        return out;
    }
    // Sets the lane's beat before playing, so records carry that beat. It returns the lane's
    // output as text.
    std::string play(double beat, const char* in = "") {
        lane.runner.beat = beat;
        return lane.play(in);
    }

    MIDICaptureModuleKernel capture;
    MIDITestLane lane{capture};
};

// A startStop value of 0 starts capture at beat 4, so the start record carries 4. The empty sample
// at 4.5 adds nothing. The value 1 stops capture at beat 6; the stop record carries that beat, but
// messages of that sample are not kept.
TEST_F(MIDICaptureTest, RecordsOneStartTheMessagesInOrderAndOneStop) {
    play(1.0, "90 3C 64"); // "Stop" by default: nothing is queued
    setValue(capture, MIDICaptureModuleParameter::startStop, 0);
    EXPECT_EQ(play(4.0, "90 3C 64, 00 3D 10"), "90 3C 64, 00 3D 10"); // passes unchanged
    play(4.5);
    play(5.0, "80 3C 00");
    setValue(capture, MIDICaptureModuleParameter::startStop, 1);
    play(6.0, "90 40 64"); // the stop sample's messages are not captured
    play(7.0, "90 41 64");
    EXPECT_EQ(drain(), (std::vector<std::string>{"start 4", "event 4 90 3C 64", "event 4 00 3D 10",
                                                 "event 5 80 3C 00", "stop 6"}));
}

// A start asked for while switched off waits. The message at beat 1 is lost, and capture starts at
// beat 2 once back on. After reset, the next sample begins a new capture with its own start record
// at beat 3.
TEST_F(MIDICaptureTest, RequestsWhileOffWaitForTheModuleAndResetRestarts) {
    setValue(capture, MIDICaptureModuleParameter::on, 0);
    setValue(capture, MIDICaptureModuleParameter::startStop, 0);
    play(1.0, "90 3C 64");
    setValue(capture, MIDICaptureModuleParameter::on, 1);
    play(2.0, "90 3D 64");
    capture.reset();
    play(3.0, "90 3E 64");
    EXPECT_EQ(drain(), (std::vector<std::string>{"start 2", "event 2 90 3D 64", "start 3",
                                                 "event 3 90 3E 64"}));
}

TEST_F(MIDICaptureTest, AFullQueueDropsTheSurplusAndKeepsTheOrder) {
    setValue(capture, MIDICaptureModuleParameter::startStop, 0);
    ASSERT_GE(capture.queueRoom(), MIDICaptureModuleKernel::queueCapacity);
    // Offers 200 more records than the queue has room for, in samples of 8 messages at beats 0, 1,
    // 2 and so on. The integer division drops at most 7 of them, still well past the room.
    const std::size_t offered = capture.queueRoom() + 200;
    MIDIMessageVector sample(8);
    for (std::size_t i = 0; i < offered / 8; ++i) {
        for (std::size_t k = 0; k < 8; ++k)
            sample[k] = {0x90, static_cast<uint8_t>((i * 8 + k) & 0x7F), 1};
        lane.runner.beat = static_cast<double>(i);
        lane.play(sample);
    }
    const std::vector<std::string> records = drain();
    // Exactly the room's worth comes back: the start, then the earliest events in order, with the
    // later surplus dropped.
    ASSERT_EQ(records.size(), capture.queueRoom());
    EXPECT_EQ(records[0], "start 0");
    for (std::size_t i = 1; i < records.size(); ++i) {
        char expected[48];
        // Record i is message i - 1, sent at beat (i - 1) / 8 with note (i - 1) & 0x7F. For
        // example, record 9 is "event 1 90 08 01".
        std::snprintf(expected, sizeof expected, "event %zu 90 %02zX 01", (i - 1) / 8,
                      (i - 1) & 0x7F);
        ASSERT_EQ(records[i], expected) << "record " << i;
    }
}

// 200 samples of one message each, plus the start and stop records, make 202 records for the
// reading thread.
TEST_F(MIDICaptureTest, ACaptureTaskOnAnotherThreadReceivesEveryRecord) {
    std::vector<std::string> received;
    std::atomic<bool> done{false};
    std::thread task([&] {
        // The loop ends once all 202 have come, or when a pull finds nothing after the writer is
        // done.
        while (received.size() < 202) {
            // Every record is queued before `done` is set: a pull that finds nothing after
            // `done` was seen means the queue is drained.
            const bool finished = done.load();
            if (const void* r = capture.pullMetadata(0))
                received.push_back(describe(*static_cast<const MIDICaptureModuleData*>(r)));
            else if (finished)
                break;
        }
    });
    setValue(capture, MIDICaptureModuleParameter::startStop, 0);
    // Beats 0 to 199 each send one control change while started.
    for (int i = 0; i < 200; ++i) play(i, "B0 01 02");
    setValue(capture, MIDICaptureModuleParameter::startStop, 1);
    play(200);
    done = true;
    task.join();
    ASSERT_EQ(received.size(), 202u);
    EXPECT_EQ(received.front(), "start 0");
    EXPECT_EQ(received[200], "event 199 B0 01 02");
    EXPECT_EQ(received.back(), "stop 200");
}

// Prints the overflow flag as a prefix, then the beat and the three bytes in hex.
std::string describe(const MIDILoggerModuleData& e) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%s%g %02X %02X %02X", e.overflow ? "overflow " : "",
                  e.beat, e.status, e.data1, e.data2);
    return buffer;
}

class MIDILoggerTest : public ::testing::Test {
protected:
    // Returns "null" when the ring has nothing waiting.
    std::string pull() {
        const void* e = logger.pullMetadata(0);
        return e ? describe(*static_cast<const MIDILoggerModuleData*>(e)) : "null";
    }

    MIDILoggerModuleKernel logger;
    MIDITestLane lane{logger};
};

// Every message is logged with the sample's beat, including status 00 and the clock byte F8, and
// all pass on unchanged.
TEST_F(MIDILoggerTest, LogsEveryMessageWithItsBeatAndPassesThemOn) {
    EXPECT_EQ(pull(), "null");
    lane.runner.beat = 2.5;
    EXPECT_EQ(lane.play("90 3C 64, 00 3C 64, F8 00 00"), "90 3C 64, 00 3C 64, F8 00 00");
    EXPECT_EQ(pull(), "2.5 90 3C 64");
    EXPECT_EQ(pull(), "2.5 00 3C 64");
    EXPECT_EQ(pull(), "2.5 F8 00 00");
    EXPECT_EQ(pull(), "null");
}

// Of 130 messages at beat 1, the ring keeps 00 to 7F, 128 entries, and refuses the last two. Two
// pulls free two slots, so at beat 3 only two fit. The first of them is the next stored entry, so
// it carries the overflow mark for the refused ones.
TEST_F(MIDILoggerTest, KeepsWhatFitsAndMarksTheOverflowOnTheNextStoredEntry) {
    MIDIMessageVector messages;
    for (int i = 0; i < 130; ++i) messages.push_back({0xB0, 1, static_cast<uint8_t>(i)});
    lane.runner.beat = 1.0;
    lane.play(messages);
    EXPECT_EQ(pull(), "1 B0 01 00");
    EXPECT_EQ(pull(), "1 B0 01 01");
    lane.runner.beat = 3.0;
    lane.play("90 3C 64, 90 3D 64, 90 3E 64"); // two fit, the third is refused
    // The remaining 126 entries from beat 1 come out in order before the beat-3 entries.
    for (int i = 2; i < 128; ++i) {
        char expected[32];
        std::snprintf(expected, sizeof expected, "1 B0 01 %02X", i);
        ASSERT_EQ(pull(), expected);
    }
    EXPECT_EQ(pull(), "overflow 3 90 3C 64");
    EXPECT_EQ(pull(), "3 90 3D 64");
    EXPECT_EQ(pull(), "null");
    lane.runner.beat = 4.0;
    // The third message at beat 3 was refused, so the first entry stored at beat 4 carries a new
    // overflow mark.
    lane.play("80 3C 00, 80 3D 00");
    EXPECT_EQ(pull(), "overflow 4 80 3C 00");
    EXPECT_EQ(pull(), "4 80 3D 00");
}

// While off, nothing is logged. Then the ring is overfilled and reset; the reset empties it and
// clears the pending overflow mark.
TEST_F(MIDILoggerTest, OffLogsNothingAndResetDiscardsTheWaitingEntries) {
    setValue(logger, MIDILoggerModuleParameter::on, 0);
    lane.play("90 3C 64");
    EXPECT_EQ(pull(), "null");
    setValue(logger, MIDILoggerModuleParameter::on, 1);
    // More than the ring holds: a lane's vector full of messages, and one more.
    lane.play(MIDIMessageVector(midiVectorReserve, MIDIMessage{0x90, 1, 1}));
    lane.play("90 01 01");
    logger.reset();
    EXPECT_EQ(pull(), "null");
    lane.runner.beat = 0.0;
    lane.play("80 01 00");
    EXPECT_EQ(pull(), "0 80 01 00"); // the reset cleared the overflow mark too
}

} // namespace
} // namespace vemo
