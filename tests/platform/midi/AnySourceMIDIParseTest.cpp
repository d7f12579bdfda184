// Splitting received packets into the channel messages the instrument plays.

#include "platform/midi/AnySourceMIDI.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <sstream>
#include <vector>

namespace vemo {
namespace {

using Message = std::array<uint8_t, 3>;

// Sets length to the number of bytes given and copies them into data from the front, so every list
// passed here must fit in MIDIPacket::maximumLength.
MIDIPacket packet(std::initializer_list<uint8_t> bytes) {
    MIDIPacket p;
    p.length = static_cast<uint16_t>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), p.data.begin());
    return p;
}

// Records each callback as one three-byte message in call order, so a test can compare the whole
// sequence at once; a packet with nothing complete gives an empty vector.
std::vector<Message> parse(const MIDIPacket& p) {
    std::vector<Message> calls;
    AnySourceMIDI::parsePacket(p, [&](uint8_t s, uint8_t d1, uint8_t d2) {
        calls.push_back({s, d1, d2});
    });
    return calls;
}

// Only for failure messages: prints each byte in lowercase hex followed by a space, so {0x90,
// 0x3C} prints as "90 3c ".
std::string hex(const std::vector<uint8_t>& bytes) {
    std::ostringstream out;
    out << std::hex;
    for (uint8_t b : bytes) out << int(b) << ' ';
    return out.str();
}

// One row of the table: a label shown on failure, the raw packet bytes and the messages the parser
// must produce, in order.
struct ParseCase {
    const char* what;
    std::vector<uint8_t> bytes;
    std::vector<Message> expected;
};

class ParsePacketTest : public ::testing::TestWithParam<ParseCase> {};

// Builds the packet from the case's vector rather than through packet(), since the bytes are not
// an initializer list here.
TEST_P(ParsePacketTest, CallsBackWithEachCompleteChannelMessage) {
    const ParseCase& c = GetParam();
    MIDIPacket p;
    p.length = static_cast<uint16_t>(c.bytes.size());
    std::copy(c.bytes.begin(), c.bytes.end(), p.data.begin());
    EXPECT_EQ(parse(p), c.expected) << c.what << ": " << hex(c.bytes);
}

// Channel messages complete at three bytes, except program change and channel pressure, which
// complete at two and get 0 as their third byte. Real-time bytes are skipped without breaking a
// message, while any other status abandons a partial message. Data bytes left after a complete
// message are dropped rather than read as running status.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParsePacketTest,
    ::testing::Values(
        ParseCase{"note on", {0x90, 0x3C, 0x64}, {{0x90, 0x3C, 0x64}}},
        ParseCase{"two messages",
                  {0x90, 0x3C, 0x64, 0x80, 0x3C, 0x40},
                  {{0x90, 0x3C, 0x64}, {0x80, 0x3C, 0x40}}},
        ParseCase{"program change has one data byte", {0xC5, 0x07}, {{0xC5, 0x07, 0}}},
        ParseCase{"channel pressure has one data byte",
                  {0xD2, 0x30, 0xB1, 0x07, 0x7F},
                  {{0xD2, 0x30, 0}, {0xB1, 0x07, 0x7F}}},
        ParseCase{"pitch bend", {0xE3, 0x00, 0x40}, {{0xE3, 0x00, 0x40}}},
        ParseCase{"clock before a message", {0xF8, 0x90, 0x40, 0x7F}, {{0x90, 0x40, 0x7F}}},
        ParseCase{"running status: the data bytes after the message are skipped",
                  {0x90, 0x3C, 0x64, 0x3E, 0x64},
                  {{0x90, 0x3C, 0x64}}},
        ParseCase{"system common bytes and their data are skipped one at a time",
                  {0xF2, 0x10, 0x20, 0xF3, 0x05, 0x90, 0x40, 0x7F},
                  {{0x90, 0x40, 0x7F}}},
        ParseCase{"a system exclusive message is skipped",
                  {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7, 0xC0, 0x05},
                  {{0xC0, 0x05, 0}}},
        ParseCase{"real-time bytes inside a message are skipped",
                  {0x90, 0xF8, 0x3C, 0xFE, 0x64, 0xFF},
                  {{0x90, 0x3C, 0x64}}},
        ParseCase{"real-time byte between status and data of a one-byte message",
                  {0xC0, 0xFA, 0x05},
                  {{0xC0, 0x05, 0}}},
        ParseCase{"a message cut off by another status is dropped; parsing resumes there",
                  {0x90, 0x3C, 0x80, 0x3C, 0x40},
                  {{0x80, 0x3C, 0x40}}},
        ParseCase{"a status right after a status", {0xB0, 0xC1, 0x02}, {{0xC1, 0x02, 0}}},
        ParseCase{"a message cut off by a system status is dropped",
                  {0x90, 0x3C, 0xF0, 0x01, 0xF7, 0x90, 0x3D, 0x10},
                  {{0x90, 0x3D, 0x10}}},
        ParseCase{
            "status at the end of the packet", {0x90, 0x3C, 0x64, 0x90}, {{0x90, 0x3C, 0x64}}},
        ParseCase{"truncated after one data byte", {0x90, 0x3C}, {}},
        ParseCase{"truncated pitch bend", {0xE0, 0x7F}, {}},
        ParseCase{"a real-time byte does not complete a message", {0x90, 0x3C, 0xF8}, {}},
        ParseCase{"data bytes alone", {0x3C, 0x64, 0x00}, {}}, ParseCase{"empty packet", {}, {}}),
    [](const ::testing::TestParamInfo<ParseCase>& info) {
        // The labels hold spaces and punctuation, which gtest does not allow in test names, so
        // each case is named by its index instead.
        return "Case" + std::to_string(info.index);
    });

// The count claims 0xFFFF bytes, more than data holds; the only message expected is the one ending
// exactly at the last byte of data, so the parser must stop at maximumLength.
TEST(ParsePacketLimitsTest, NeverReadsPastThePacketsDataWhateverItsCountSays) {
    MIDIPacket p;
    p.data.fill(0x90); // statuses only: no message ever completes
    // With the 0x90 at maximumLength - 3, these two bytes make the one complete message; each
    // earlier 0x90 is cut off by the next.
    p.data[MIDIPacket::maximumLength - 2] = 0x3C;
    p.data[MIDIPacket::maximumLength - 1] = 0x64;
    p.length = 0xFFFF;
    EXPECT_EQ(parse(p), (std::vector<Message>{{0x90, 0x3C, 0x64}}));

    // A zero count yields nothing, though the array still holds the complete message from above.
    p.length = 0;
    EXPECT_TRUE(parse(p).empty());
}

TEST(ParsePacketLimitsTest, NoByteOfTheHighHalfEverReachesTheCallbackAsData) {
    // Every pair of bytes after a note-on status: only data bytes below 0x80 may come out.
    for (int first = 0; first < 256; ++first) {
        // Steps of 7 keep the run to 37 values of the second byte (0, 7, ... 252) against all 256
        // of the first.
        for (int second = 0; second < 256; second += 7) {
            // The trailing 0x40 lets a message begun by a status in the first or second position
            // complete, so status handling in those positions is exercised too.
            const MIDIPacket p =
                packet({0x90, static_cast<uint8_t>(first), static_cast<uint8_t>(second), 0x40});
            for (const Message& m : parse(p)) {
                ASSERT_GE(m[0], 0x80) << first << " " << second;
                ASSERT_LT(m[1], 0x80) << first << " " << second;
                ASSERT_LT(m[2], 0x80) << first << " " << second;
            }
        }
    }
}

// The calls come out in packet order; the third packet shows a leading clock is skipped in every
// packet, not only in the first.
TEST(ReadProcTest, VisitsEveryPacketInOrder) {
    const std::array<MIDIPacket, 3> packets{packet({0x90, 0x3C, 0x64}), packet({0xC1, 0x05}),
                                            packet({0xF8, 0x80, 0x3C, 0x00})};
    std::vector<Message> calls;
    AnySourceMIDI::readProc(packets, [&](uint8_t s, uint8_t d1, uint8_t d2) {
        calls.push_back({s, d1, d2});
    });
    EXPECT_EQ(calls,
              (std::vector<Message>{{0x90, 0x3C, 0x64}, {0xC1, 0x05, 0}, {0x80, 0x3C, 0x00}}));
}

// An empty list produces no callback, and a default-constructed callback is handed a packet that
// holds a complete message.
TEST(ReadProcTest, AnEmptyListOrNoCallbackDoesNothing) {
    int calls = 0;
    AnySourceMIDI::readProc({}, [&](uint8_t, uint8_t, uint8_t) { ++calls; });
    EXPECT_EQ(calls, 0);
    const std::array<MIDIPacket, 1> packets{packet({0x90, 0x3C, 0x64})};
    AnySourceMIDI::readProc(packets, AnySourceMIDI::MIDICallback{}); // must not throw
}

} // namespace
} // namespace vemo
