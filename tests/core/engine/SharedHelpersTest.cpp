/*
 * Tests the engine's shared helpers. MIDIMessageVector holds at most midiVectorReserve messages
 * and counts what it drops. When it is full, it lets a release in by evicting the newest message
 * that is no release, or, when it holds only releases, by folding each channel's releases into one
 * All Notes Off. TimedMIDIVector applies the same rules across the frames of a block. The file
 * also checks SPSCRing when full, after a reset and across two threads, NoteGateTracker's results
 * for note, pedal and all-notes-off sequences, and that SeqLockRecord readers only ever see whole
 * writes.
 */
#include "core/engine/MIDIMessage.h"
#include "core/engine/NoteGateTracker.h"
#include "core/engine/SPSCRing.h"
#include "core/engine/TimedMIDIVector.h"
#include "tests/support/MIDIFloods.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <random>
#include <thread>

namespace vemo {
namespace {

TEST(MIDIMessageVectorTest, AFullVectorDropsAndCountsWhatDoesNotFitWhereverItGoes) {
    // cc(i) is distinct for each i used here: data1 is i % 128 and data2 counts the wraps, so
    // every position can be checked.
    const auto cc = [](int i) { return MIDIMessage{0xB0, uint8_t(i % 128), uint8_t(i / 128)}; };
    MIDIMessageVector v;
    for (std::size_t i = 0; i + 2 < midiVectorReserve; ++i) v.push_back(cc(int(i)));
    // Three offered in the middle with room for two: the first two go in, the third is dropped.
    const MIDIMessage offered[] = {{0x90, 1, 1}, {0x90, 2, 2}, {0x90, 3, 3}};
    // The vector holds reserve − 2, so offered[0] and offered[1] go in at 5 and 6. offered[2] is
    // no release (velocity 3), so it is dropped.
    v.insert(v.begin() + 5, std::begin(offered), std::end(offered));
    ASSERT_EQ(v.size(), midiVectorReserve);
    EXPECT_EQ(v[4], cc(4));
    EXPECT_EQ(v[5], offered[0]);
    EXPECT_EQ(v[6], offered[1]);
    // The messages held from index 5 on shifted up by two, so cc(5) now sits at index 7.
    EXPECT_EQ(v[7], cc(5));
    // The last message is still the last one pushed, cc(reserve − 3), because the dropped offer
    // went nowhere.
    EXPECT_EQ(v.back(), cc(int(midiVectorReserve) - 3));
    v.push_back(cc(1000));
    v.insert(v.end(), std::begin(offered), std::end(offered));
    EXPECT_EQ(v.size(), midiVectorReserve);
    // One dropped from the middle insert, one push_back and three from the end insert make 5, none
    // of them releases.
    EXPECT_EQ(v.dropped(), 5u);

    // Clearing keeps the count for whoever reports it; taking it starts it again.
    v.clear();
    EXPECT_EQ(v.dropped(), 5u);
    EXPECT_EQ(v.takeDropped(), 5u);
    EXPECT_EQ(v.dropped(), 0u);
    v.assign(std::begin(offered), std::end(offered));
    // erase_if removes the middle offer (data1 2) and keeps the order of the others.
    erase_if(v, [](const MIDIMessage& m) { return m.data1 == 2; });
    EXPECT_EQ(v, (MIDIMessageVector{offered[0], offered[2]}));
    const MIDIMessageVector copy = v;
    EXPECT_EQ(copy, v);
}

MIDIMessage noteOn(int channel, int note) {
    return {uint8_t(0x90 | channel), uint8_t(note), 100};
}
MIDIMessage noteOff(int channel, int note) {
    return {uint8_t(0x80 | channel), uint8_t(note), 40};
}
MIDIMessage controller(int channel, int number, int value) {
    return {uint8_t(0xB0 | channel), uint8_t(number), uint8_t(value)};
}

TEST(MIDIMessageVectorTest, ReleasesAreTheMessagesThatEndNotes) {
    // The expected results show the rules. Any note-off or velocity-0 note-on is a release.
    // Sustain (CC 64) is a release up to 64. CC 120 and 123 are releases whatever their value. CC
    // 121, CC 66, key pressure, pitch bend, program change, deleted messages and system messages
    // are not.
    const std::pair<MIDIMessage, bool> cases[] = {
        {{0x83, 60, 0}, true},   {{0x93, 60, 0}, true},  {{0x93, 60, 1}, false},
        {{0xB2, 64, 0}, true},   {{0xB2, 64, 63}, true}, {{0xB2, 64, 64}, true},
        {{0xB2, 64, 65}, false}, {{0xB2, 120, 5}, true}, {{0xB2, 123, 0}, true},
        {{0xB2, 121, 0}, false}, {{0xB2, 66, 0}, false}, {{0xA2, 60, 0}, false},
        {{0xE2, 0, 0}, false},   {{0xC2, 0, 0}, false},  {{0x00, 60, 0}, false},
        {{0xF8, 0, 0}, false},   {{0xF0, 123, 0}, false}};
    for (const auto& [m, release] : cases)
        EXPECT_EQ(m.isRelease(), release)
            << std::hex << int(m.status) << " " << std::dec << int(m.data1) << " " << int(m.data2);
}

// One full vector, one message offered to it, and the exact contents expected afterwards.
struct ReleaseRoomCase {
    const char* what;
    std::vector<MIDIMessage> held; ///< a full vector
    MIDIMessage offered;
    std::vector<MIDIMessage> after;
};

// Lets gtest print a case by its description instead of by its bytes.
void PrintTo(const ReleaseRoomCase& c, std::ostream* os) {
    *os << c.what;
}

std::vector<ReleaseRoomCase> releaseRoomCases() {
    const std::size_t n = midiVectorReserve;
    std::vector<ReleaseRoomCase> cases;
    {
        ReleaseRoomCase c{"the newest message that is no release leaves", {}, noteOff(0, 7), {}};
        // n − 2 note-ons, then a controller and a note-off, so the controller is the newest
        // message that is no release and the offer evicts it.
        for (std::size_t i = 0; i + 2 < n; ++i) c.held.push_back(noteOn(0, int(i % 128)));
        c.held.push_back(controller(1, 7, 100));
        c.held.push_back(noteOff(1, 5));
        c.after = c.held;
        c.after.erase(c.after.end() - 2);
        c.after.push_back(c.offered);
        cases.push_back(c);
    }
    // Releases alone: note-offs on channels 0 to 3 in turn.
    std::vector<MIDIMessage> releases;
    // Note-off i goes to channel i % 4 with note i / 4, so channel c's first release sits at index
    // c.
    for (std::size_t i = 0; i < n; ++i) releases.push_back(noteOff(int(i % 4), int(i / 4)));
    {
        ReleaseRoomCase c{"a deleted message counts as no release", releases, noteOff(2, 100), {}};
        // A deleted message at index 3 is evicted like any other non-release, so no folding
        // happens.
        c.held[3] = MIDIMessage{};
        c.after = c.held;
        c.after.erase(c.after.begin() + 3);
        c.after.push_back(c.offered);
        cases.push_back(c);
    }
    const std::vector<MIDIMessage> folded{controller(0, 123, 0), controller(1, 123, 0),
                                          controller(2, 123, 0), controller(3, 123, 0)};
    {
        // Indices 0 to 3 hold each channel's first release, so the folded vector lists channels 0
        // to 3 in order, followed by the offer.
        ReleaseRoomCase c{"with releases alone each channel's fold into an All Notes Off where "
                          "the first of them stood",
                          releases, noteOff(2, 100), folded};
        c.after.push_back(c.offered);
        cases.push_back(c);
    }
    {
        ReleaseRoomCase c{"an All Sound Off among a channel's releases makes its fold one",
                          releases, noteOff(2, 100), folded};
        // Index 50 belongs to channel 2 (50 % 4), so channel 2's fold becomes an All Sound Off at
        // its position 2.
        c.held[50] = controller(2, 120, 0);
        c.after[2] = controller(2, 120, 0);
        c.after.push_back(c.offered);
        cases.push_back(c);
    }
    {
        ReleaseRoomCase c{"a sustain release finds room as a note-off does", releases,
                          controller(1, 64, 0), folded};
        // Value 10 makes this a sustain release on channel 0. It folds with that channel's
        // note-offs into the All Notes Off.
        c.held[0] = controller(0, 64, 10);
        c.after.push_back(c.offered);
        cases.push_back(c);
    }
    return cases;
}

class ReleaseRoomTest : public ::testing::TestWithParam<ReleaseRoomCase> {};

TEST_P(ReleaseRoomTest, AFullVectorKeepsTheReleaseAndCountsEveryMessageItLost) {
    const ReleaseRoomCase& c = GetParam();
    ASSERT_EQ(c.held.size(), midiVectorReserve);
    MIDIMessageVector v(c.held.begin(), c.held.end());
    v.push_back(c.offered);
    EXPECT_EQ(std::vector<MIDIMessage>(v.begin(), v.end()), c.after);
    // Every case makes n + 1 offers, and whatever is evicted, folded away or dropped is counted.
    EXPECT_EQ(v.size() + v.dropped(), midiVectorReserve + 1);

    // Offered in a range (as a router appends a vector), or inserted before the end.
    MIDIMessageVector appended(c.held.begin(), c.held.end() - 1);
    const MIDIMessage tail[] = {c.held.back(), c.offered};
    appended.insert(appended.end(), std::begin(tail), std::end(tail));
    EXPECT_EQ(appended, v);
    MIDIMessageVector inserted(c.held.begin(), c.held.end());
    // An offer inserted at the front still ends at the back when it makes room.
    inserted.insert(inserted.begin(), c.offered);
    EXPECT_EQ(inserted, v) << "a release that makes room goes at the end";
}

INSTANTIATE_TEST_SUITE_P(Rule, ReleaseRoomTest, ::testing::ValuesIn(releaseRoomCases()));

/// A random flood: mostly notes, some pedal and controller messages, a few of everything else.
std::vector<MIDIMessage> randomFlood(std::mt19937& random, std::size_t count) {
    std::vector<MIDIMessage> flood;
    // pick(n) returns 0..n−1. The channel is 0..3 and the note 40..63, so notes often repeat and
    // are released again.
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    for (std::size_t i = 0; i < count; ++i) {
        const int c = pick(4), note = 40 + pick(24), kind = pick(100);
        // Out of 100: 40 note-on, 30 note-off, 5 velocity-0 note-on, 8 sustain, 2 All Notes Off or
        // All Sound Off, 8 other controllers, 4 key pressure and 3 deleted messages.
        if (kind < 40)
            flood.push_back(noteOn(c, note));
        else if (kind < 70)
            flood.push_back(noteOff(c, note));
        else if (kind < 75)
            flood.push_back({uint8_t(0x90 | c), uint8_t(note), 0});
        else if (kind < 83)
            flood.push_back(controller(c, 64, pick(128)));
        else if (kind < 85)
            flood.push_back(controller(c, pick(2) ? 123 : 120, 0));
        else if (kind < 93)
            flood.push_back(controller(c, 1 + pick(60), pick(128)));
        else if (kind < 97)
            flood.push_back({uint8_t(0xA0 | c), uint8_t(note), uint8_t(pick(128))});
        else
            flood.push_back({});
    }
    return flood;
}

TEST(MIDIMessageVectorTest, NoFloodLeavesANoteSoundingThatItsWholeStreamEnds) {
    // Whatever the flood, what the vector keeps ends every note the whole flood ends: it may
    // lose notes, never a release. Notes sound from before the flood too.
    std::mt19937 random(63);
    for (int round = 0; round < 300; ++round) {
        const std::vector<MIDIMessage> before = randomFlood(random, 40);
        // Floods run from 200 to 1999 messages, so most overflow the vector and some fit.
        const std::vector<MIDIMessage> flood = randomFlood(random, 200 + random() % 1800);
        test::SoundingNotes whole, kept;
        for (const MIDIMessage& m : before) {
            whole.play(m);
            kept.play(m);
        }
        MIDIMessageVector v;
        for (std::size_t i = 0; i < flood.size();) {
            // Pushed one by one or appended in ranges, as modules and routers do.
            const std::size_t n = std::min<std::size_t>(flood.size() - i, 1 + random() % 300);
            if (n < 100)
                for (std::size_t k = i; k < i + n; ++k) v.push_back(flood[k]);
            else
                v.insert(v.end(), flood.begin() + long(i), flood.begin() + long(i + n));
            i += n;
        }
        for (const MIDIMessage& m : flood) whole.play(m);
        for (const MIDIMessage& m : v) kept.play(m);
        // Every message of the flood is either kept or counted as dropped.
        ASSERT_EQ(v.size() + v.dropped(), flood.size()) << "round " << round;
        // Each note still sounding after the kept messages must also sound after the whole flood,
        // so the vector may drop notes but never the release that ends one.
        ASSERT_TRUE(std::includes(whole.sounding.begin(), whole.sounding.end(),
                                  kept.sounding.begin(), kept.sounding.end()))
            << "round " << round << ": " << kept.sounding.size() << " sound, "
            << whole.sounding.size() << " should";
        if (flood.size() <= midiVectorReserve) {
            ASSERT_EQ(kept.sounding, whole.sounding) << "round " << round << ": all fit";
        }
    }
}

TEST(TimedMIDIVectorTest, AFullBlockKeepsTheReleaseAtItsFrameAndForgetsAFrameLeftEmpty) {
    // The block holds 8 messages across all its frames. Frame 1 takes one, frame 2 six, and frame
    // 3 fills the eighth slot with its controller.
    TimedMIDIVector block(8);
    const auto frameOf = [&](int frame) {
        MIDIMessageVector out;
        block.appendFrameTo(frame, out);
        return std::vector<MIDIMessage>(out.begin(), out.end());
    };
    block.append(1, MIDIMessageVector{noteOn(0, 60)});
    block.append(2, MIDIMessageVector(6, noteOff(0, 61)));
    block.append(3, MIDIMessageVector{controller(0, 7, 1), noteOff(0, 62), noteOn(0, 63)});
    // Room for one: the offer of frame 3 took the controller, its release evicted it and the
    // note-on was dropped.
    EXPECT_EQ(frameOf(3), (std::vector<MIDIMessage>{noteOff(0, 62)}));
    EXPECT_EQ(frameOf(1), (std::vector<MIDIMessage>{noteOn(0, 60)}));
    block.append(4, MIDIMessageVector{noteOff(1, 64)});
    // Frame 4's note-off evicted frame 1's note-on, which was then the newest message that is no
    // release.
    EXPECT_TRUE(frameOf(1).empty()) << "the last message that is no release left";
    EXPECT_EQ(frameOf(4), (std::vector<MIDIMessage>{noteOff(1, 64)}));
    // Bits 2, 3 and 4 are set: frame 1 emptied and its bit was cleared.
    EXPECT_EQ(block.frameMask, 0b11100u);
    // 1 + 6 + 3 + 1 = 11 offered and 8 kept: the controller, the frame 3 note-on and the frame 1
    // note-on are lost.
    EXPECT_EQ(block.takeDropped(), 3u) << "11 offered, 8 kept";

    // Releases alone: each channel's fold into one All Notes Off at the frame of its first.
    block.append(5, MIDIMessageVector{noteOff(0, 65)});
    // Channel 0's seven releases in frames 2 and 3 fold into one All Notes Off at frame 2, leaving
    // frame 3 empty.
    EXPECT_EQ(frameOf(2), (std::vector<MIDIMessage>{controller(0, 123, 0)}));
    EXPECT_TRUE(frameOf(3).empty());
    EXPECT_EQ(frameOf(4), (std::vector<MIDIMessage>{controller(1, 123, 0)}));
    EXPECT_EQ(frameOf(5), (std::vector<MIDIMessage>{noteOff(0, 65)}));
    // Frames 2, 4 and 5 now hold messages.
    EXPECT_EQ(block.frameMask, 0b110100u);
    // Frames 2 to 4 had 8 releases, which became 2 All Notes Off, so 6 are counted.
    EXPECT_EQ(block.takeDropped(), 6u) << "eight releases folded into two";
}

TEST(SPSCRingTest, OverwritingPushDropsTheOldestWhenFull) {
    SPSCRing<double> ring;
    ring.resize(240);
    // 241 values go into 240 slots, so value 0 is overwritten and 1 to 240 remain in order.
    for (int i = 0; i < 241; ++i) ring.pushOverwriting(i);
    std::vector<double> popped;
    while (auto v = ring.pop()) popped.push_back(*v);
    ASSERT_EQ(popped.size(), 240u);
    EXPECT_EQ(popped.front(), 1.0);
    EXPECT_EQ(popped.back(), 240.0);
}

TEST(SPSCRingTest, PushRefusesWhenFullAndKeepsWhatItHolds) {
    SPSCRing<int64_t> ring;
    ring.resize(128);
    for (int i = 0; i < 128; ++i) ASSERT_TRUE(ring.push(i));
    // A refused push leaves all 128 held values in place and in order.
    EXPECT_FALSE(ring.push(128));
    for (int i = 0; i < 128; ++i) EXPECT_EQ(ring.pop(), i);
    EXPECT_FALSE(ring.pop().has_value());
}

TEST(SPSCRingTest, PopAfterResetFindsNothing) {
    SPSCRing<int64_t> ring;
    EXPECT_FALSE(ring.pop().has_value());
    ring.push(7);
    // After reset, the value pushed earlier is no longer visible to pop.
    ring.reset();
    EXPECT_FALSE(ring.pop().has_value());
    ring.reset();
    ring.push(9); // reset then push: the consumer sees only the latest value
    EXPECT_EQ(ring.pop(), 9);
}

TEST(SPSCRingTest, ConsumerOnAnotherThreadSeesEveryValueInOrder) {
    struct Record {
        int64_t a;
        int64_t b;
    };
    SPSCRing<Record> ring;
    // A capacity of 16 against 20000 records makes the producer retry on a full ring and the
    // consumer spin on an empty one.
    ring.resize(16);
    constexpr int64_t total = 20000;
    std::thread producer([&] {
        for (int64_t i = 0; i < total;)
            if (ring.push(Record{i, -i})) ++i;
    });
    int64_t expected = 0;
    while (expected < total) {
        if (auto r = ring.pop()) {
            // Both fields are checked, so a record seen half written, or out of order, fails.
            ASSERT_EQ(r->a, expected);
            ASSERT_EQ(r->b, -expected);
            ++expected;
        }
    }
    producer.join();
}

MIDIMessage on(uint8_t note, uint8_t channel = 0) {
    return {static_cast<uint8_t>(0x90 | channel), note, 100};
}
MIDIMessage off(uint8_t note, uint8_t channel = 0) {
    return {static_cast<uint8_t>(0x80 | channel), note, 0};
}
MIDIMessage pedal(uint8_t value) {
    return {0xB0, 64, value};
}

struct TrackerStep {
    MIDIMessageVector messages;
    // The result that one process call on these messages must return.
    NoteGateTracker::Result expected;
};

struct TrackerCase {
    const char* name;
    bool stacking;
    std::vector<TrackerStep> steps;
};

void PrintTo(const TrackerCase& c, std::ostream* os) {
    *os << c.name;
}

class NoteGateTrackerTest : public testing::TestWithParam<TrackerCase> {};

TEST_P(NoteGateTrackerTest, GateFollowsNotesAndPedal) {
    const TrackerCase& c = GetParam();
    NoteGateTracker tracker;
    // Each case starts from a clear tracker, with its own stacking flag.
    tracker.clear(c.stacking);
    for (std::size_t i = 0; i < c.steps.size(); ++i)
        EXPECT_EQ(tracker.process(c.steps[i].messages), c.steps[i].expected)
            << c.name << ", step " << i;
}

// Cases are named by index, since their descriptions contain spaces. They show pedal value 64 as
// up, All Notes Off ignoring later messages in the same vector, channels told apart, and without
// stacking only the newest note's off closing the gate.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoteGateTrackerTest,
    testing::Values(TrackerCase{"velocity 0 is a note-off",
                                true,
                                {{{on(60)}, NoteGateTracker::opened},
                                 {{MIDIMessage{0x90, 60, 0}}, NoteGateTracker::closed}}},
                    TrackerCase{"64 is pedal up here",
                                true,
                                {{{on(60)}, NoteGateTracker::opened},
                                 {{pedal(64)}, NoteGateTracker::noChange},
                                 {{off(60)}, NoteGateTracker::closed}}},
                    TrackerCase{"pedal holds the gate until it rises",
                                true,
                                {{{on(60)}, NoteGateTracker::opened},
                                 {{pedal(65)}, NoteGateTracker::noChange},
                                 {{off(60)}, NoteGateTracker::noChange},
                                 {{pedal(0)}, NoteGateTracker::closed}}},
                    TrackerCase{"pedal pressed with nothing held does not latch",
                                true,
                                {{{pedal(127)}, NoteGateTracker::noChange},
                                 {{on(60)}, NoteGateTracker::opened},
                                 {{off(60)}, NoteGateTracker::closed}}},
                    TrackerCase{"all notes off closes at once and skips the rest",
                                true,
                                {{{on(60), on(64)}, NoteGateTracker::opened},
                                 {{MIDIMessage{0xB0, 123, 0}, on(67)}, NoteGateTracker::closed},
                                 {{on(67)}, NoteGateTracker::opened}}},
                    TrackerCase{"channels are told apart",
                                true,
                                {{{on(60, 0), on(60, 1)}, NoteGateTracker::opened},
                                 {{off(60, 1)}, NoteGateTracker::noChange},
                                 {{off(60, 0)}, NoteGateTracker::closed}}},
                    TrackerCase{"stacking keeps every held note",
                                true,
                                {{{on(60)}, NoteGateTracker::opened},
                                 {{on(62)}, NoteGateTracker::noChange},
                                 {{off(60)}, NoteGateTracker::noChange},
                                 {{off(62)}, NoteGateTracker::closed}}},
                    TrackerCase{"without stacking only the newest note counts",
                                false,
                                {{{on(60)}, NoteGateTracker::opened},
                                 {{on(62)}, NoteGateTracker::opened},
                                 {{off(60)}, NoteGateTracker::noChange},
                                 {{off(62)}, NoteGateTracker::closed}}},
                    TrackerCase{"on and off in one vector close",
                                true,
                                {{{on(60), off(60)}, NoteGateTracker::closed}}},
                    TrackerCase{"deleted messages and other controllers are ignored",
                                true,
                                {{{MIDIMessage{0, 60, 100}, MIDIMessage{0xB0, 1, 100}},
                                  NoteGateTracker::noChange}}}),
    [](const testing::TestParamInfo<TrackerCase>& info) { return std::to_string(info.index); });

} // namespace
} // namespace vemo

#include "core/engine/SeqLockRecord.h"

namespace vemo {
namespace {

// The writer always stores right = -left, so a read mixing two writes would break that equality.
TEST(SeqLockRecordTest, ReaderNeverSeesFieldsOfTwoWrites) {
    struct Pair {
        double left;
        double right;
    };
    SeqLockRecord<Pair> record;
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 1; i <= 200000; ++i) record.write(Pair{double(i), double(-i)});
        done = true;
    });
    while (!done) {
        const Pair p = record.read();
        ASSERT_EQ(p.left, -p.right);
    }
    writer.join();
    // After join, the last of the 200000 writes is the one read.
    EXPECT_EQ(record.read().left, 200000.0);
}

TEST(SeqLockRecordTest, ATryingReaderGetsWholeWritesOrKeepsWhatItHad) {
    struct Pair {
        double left;
        double right;
    };
    SeqLockRecord<Pair> record;
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 1; i <= 200000; ++i) record.write(Pair{double(i), double(-i)});
        done = true;
    });
    Pair held{0.5, -0.5}; // never written: shows when tryRead left it alone
    while (!done) {
        const Pair before = held;
        // A false tryRead must leave held exactly as it was, and any read it does accept must be
        // one whole write.
        if (!record.tryRead(held)) {
            ASSERT_EQ(held.left, before.left);
            ASSERT_EQ(held.right, before.right);
        }
        ASSERT_EQ(held.left, -held.right);
    }
    writer.join();
    // With the writer finished, no write can overlap, so tryRead must succeed and see the last
    // value.
    ASSERT_TRUE(record.tryRead(held)) << "nothing writes any more";
    EXPECT_EQ(held.left, 200000.0);
}

} // namespace
} // namespace vemo
