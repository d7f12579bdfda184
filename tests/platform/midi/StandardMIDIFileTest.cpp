// The MIDI file a capture becomes: read back byte by byte.

#include "platform/midi/StandardMIDIFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace vemo {
namespace {

using Bytes = std::vector<uint8_t>;

// The SMF header: "MThd", chunk length 6, format 1, two tracks and a division of 0x01E0, which is
// 480 ticks a quarter note; every expected file starts with it.
const Bytes header{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0x01, 0xE0};

// Wraps events in an "MTrk" chunk and appends the end-of-track meta event, so the length counts
// the events plus those 4 bytes; an empty track has length 4.
Bytes track(const Bytes& events) {
    Bytes t{'M', 'T', 'r', 'k'};
    const uint32_t length = static_cast<uint32_t>(events.size() + 4);
    // Writes the length most significant byte first; a length of 4 becomes 00 00 00 04.
    for (int shift = 24; shift >= 0; shift -= 8) t.push_back(static_cast<uint8_t>(length >> shift));
    t.insert(t.end(), events.begin(), events.end());
    t.insert(t.end(), {0x00, 0xFF, 0x2F, 0x00});
    return t;
}

// The expected layout: header, then the tempo track, then the captured events, in that order.
Bytes file(const Bytes& tempoEvents, const Bytes& captureEvents) {
    Bytes f = header;
    for (const Bytes& t : {track(tempoEvents), track(captureEvents)})
        f.insert(f.end(), t.begin(), t.end());
    return f;
}

// A message at a beat position; all three bytes are always given, even for messages that use
// fewer.
MIDISequence::Event event(double beat, uint8_t s, uint8_t d1, uint8_t d2) {
    return {beat, {s, d1, d2}};
}

// An empty sequence still gives a file with both tracks, each holding only end-of-track.
TEST(StandardMIDIFileTest, AnEmptyCaptureHasTheHeaderAndTwoEndedTracks) {
    EXPECT_EQ(standardMIDIFileData({}), file({}, {}));
}

// At 480 ticks a beat, beat 0.5 is tick 240, written as the variable-length delta 0x81 0x70 (1×128
// + 112). Beat 2.0 is tick 960, a delta of 720 written as 0x85 0x50 (5×128 + 80).
TEST(StandardMIDIFileTest, ThreeNotesAtTheirBeatOffsetsWithOneTempo) {
    MIDISequence s;
    s.tempos = {120.0};
    s.events = {event(0.0, 0x90, 60, 100), event(0.5, 0x80, 60, 0), event(2.0, 0x91, 64, 90)};
    EXPECT_EQ(standardMIDIFileData(s),
              file({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}, // 500000 µs a quarter
                   {0x00, 0x90, 60, 100,                       // tick 0
                    0x81, 0x70, 0x80, 60, 0,                   // +240
                    0x85, 0x50, 0x91, 64, 90}));               // +720: tick 960
}

// Each tempo becomes a 0xFF 0x51 meta event at delta 0 holding three big-endian bytes of
// microseconds a quarter, 60000000 divided by the tempo and rounded. For 40, that is 1500000 =
// 0x16E360.
TEST(StandardMIDIFileTest, EachStartAddsATempoInOrderAndOddTemposRound) {
    MIDISequence s;
    s.tempos = {90.0, 990.0, 40.0, 0.0, std::numeric_limits<double>::quiet_NaN(), -5.0};
    const Bytes tempos{0x00, 0xFF, 0x51, 0x03, 0x0A, 0x2C, 0x2B,  // 666667 µs (666666.67)
                       0x00, 0xFF, 0x51, 0x03, 0x00, 0xEC, 0xBE,  // 60606 µs (60606.06)
                       0x00, 0xFF, 0x51, 0x03, 0x16, 0xE3, 0x60}; // 1500000 µs
    EXPECT_EQ(standardMIDIFileData(s), file(tempos, {}))
        << "tempos of 0, NaN and below are left out";
}

// Program change (0xC3) and channel pressure (0xD3) keep one data byte and drop the unused 99. The
// two 0xB0 messages in a row are both written with their status.
TEST(StandardMIDIFileTest, MessagesKeepTheirRealLengthAndNoRunningStatus) {
    MIDISequence s;
    s.events = {event(0, 0xC3, 5, 99),  event(0, 0xD3, 40, 99), event(0, 0xB0, 7, 100),
                event(0, 0xB0, 10, 64), event(0, 0xE2, 0, 64),  event(0, 0xA1, 60, 20)};
    EXPECT_EQ(standardMIDIFileData(s),
              file({}, {0x00, 0xC3, 5,  0x00, 0xD3, 40, 0x00, 0xB0, 7,    100, 0x00,
                        0xB0, 10,   64, 0x00, 0xE2, 0,  64,   0x00, 0xA1, 60,  20}));
}

// Only the last two events are written. The 0xC0 with 0xFF as its third byte shows that only the
// bytes a message uses are checked. Beat 1 is 480 ticks, the delta 0x83 0x60 (3×128 + 96).
TEST(StandardMIDIFileTest, DeletedSystemAndMalformedMessagesAreLeftOut) {
    MIDISequence s;
    s.events = {event(0, 0x00, 60, 100), // deleted
                event(0, 0x3C, 60, 100), // no status
                event(0, 0xF8, 0, 0),    // clock
                event(0, 0xF2, 1, 2),    // song position
                event(0, 0x90, 0x80, 1), // data byte with the top bit
                event(0, 0x90, 60, 0xFF),
                event(0, 0xC0, 0x90, 0), // program change with a status for its data
                event(0, 0xC0, 3, 0xFF), // its unused byte does not matter
                event(1, 0x80, 60, 0)};
    EXPECT_EQ(standardMIDIFileData(s), file({}, {0x00, 0xC0, 3, 0x83, 0x60, 0x80, 60, 0}));
}

// Negative and NaN beats become tick 0, and equal ticks keep their input order. 1/256 beat is
// 480/256 = 1.875 ticks, rounded to 2. From 2 to 120 the delta is 118 = 0x76; from 120 to 480 it
// is 360, written as 0x82 0x68 (2×128 + 104).
TEST(StandardMIDIFileTest, BackwardsBeatsSortStablyAndNegativeOnesLandOnZero) {
    MIDISequence s;
    s.events = {event(1.0, 0x90, 1, 1),
                event(-0.5, 0x90, 2, 1),
                event(0.25, 0x90, 3, 1),
                event(1.0, 0x90, 4, 1),
                event(-3.0, 0x90, 5, 1),
                event(1.0 / 256.0, 0x90, 6, 1), // 1.875 ticks round to 2
                event(std::numeric_limits<double>::quiet_NaN(), 0x90, 7, 1)};
    EXPECT_EQ(
        standardMIDIFileData(s),
        file({}, {0x00, 0x90, 2,    1, 0x00, 0x90, 5,    1, 0x00, 0x90, 7, 1, // tick 0, in order
                  0x02, 0x90, 6,    1,                                        // tick 2
                  0x76, 0x90, 3,    1,                                        // tick 120
                  0x82, 0x68, 0x90, 1, 1,    0x00, 0x90, 4, 1}));             // tick 480 twice
}

// 0xFF 0xFF 0xFF 0x7F is the largest four-byte delta, 0x0FFFFFFF = 268435455 ticks. Both 1e12
// beats and infinity clamp to it, so the second delta is 0.
TEST(StandardMIDIFileTest, BeatsBeyondWhatADeltaCarriesStopAtTheLargestTick) {
    MIDISequence s;
    s.events = {event(1e12, 0x90, 60, 1),
                event(std::numeric_limits<double>::infinity(), 0x80, 60, 0)};
    EXPECT_EQ(standardMIDIFileData(s),
              file({}, {0xFF, 0xFF, 0xFF, 0x7F, 0x90, 60, 1, 0x00, 0x80, 60, 0}));
}

} // namespace
} // namespace vemo
