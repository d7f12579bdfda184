#include "core/engine/MIDIMessage.h"
#include "core/engine/NoteGateTracker.h"
#include "core/engine/SPSCRing.h"

#include <gtest/gtest.h>

#include <iterator>
#include <thread>

namespace vemo {
namespace {

TEST(MIDIMessageVectorTest, AFullVectorDropsAndCountsWhatDoesNotFitWhereverItGoes) {
    const auto cc = [](int i) { return MIDIMessage{0xB0, uint8_t(i % 128), uint8_t(i / 128)}; };
    MIDIMessageVector v;
    for (std::size_t i = 0; i + 2 < midiVectorReserve; ++i) v.push_back(cc(int(i)));
    // Three offered in the middle with room for two: the first two go in, the third is dropped.
    const MIDIMessage offered[] = {{0x90, 1, 1}, {0x90, 2, 2}, {0x90, 3, 3}};
    v.insert(v.begin() + 5, std::begin(offered), std::end(offered));
    ASSERT_EQ(v.size(), midiVectorReserve);
    EXPECT_EQ(v[4], cc(4));
    EXPECT_EQ(v[5], offered[0]);
    EXPECT_EQ(v[6], offered[1]);
    EXPECT_EQ(v[7], cc(5));
    EXPECT_EQ(v.back(), cc(int(midiVectorReserve) - 3));
    v.push_back(cc(1000));
    v.insert(v.end(), std::begin(offered), std::end(offered));
    EXPECT_EQ(v.size(), midiVectorReserve);
    EXPECT_EQ(v.dropped(), 5u);

    // Clearing keeps the count for whoever reports it; taking it starts it again.
    v.clear();
    EXPECT_EQ(v.dropped(), 5u);
    EXPECT_EQ(v.takeDropped(), 5u);
    EXPECT_EQ(v.dropped(), 0u);
    v.assign(std::begin(offered), std::end(offered));
    erase_if(v, [](const MIDIMessage& m) { return m.data1 == 2; });
    EXPECT_EQ(v, (MIDIMessageVector{offered[0], offered[2]}));
    const MIDIMessageVector copy = v;
    EXPECT_EQ(copy, v);
}

TEST(SPSCRingTest, OverwritingPushDropsTheOldestWhenFull) {
    SPSCRing<double> ring;
    ring.resize(240);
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
    EXPECT_FALSE(ring.push(128));
    for (int i = 0; i < 128; ++i) EXPECT_EQ(ring.pop(), i);
    EXPECT_FALSE(ring.pop().has_value());
}

TEST(SPSCRingTest, PopAfterResetFindsNothing) {
    SPSCRing<int64_t> ring;
    EXPECT_FALSE(ring.pop().has_value());
    ring.push(7);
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
    ring.resize(16);
    constexpr int64_t total = 20000;
    std::thread producer([&] {
        for (int64_t i = 0; i < total;)
            if (ring.push(Record{i, -i})) ++i;
    });
    int64_t expected = 0;
    while (expected < total) {
        if (auto r = ring.pop()) {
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
    tracker.clear(c.stacking);
    for (std::size_t i = 0; i < c.steps.size(); ++i)
        EXPECT_EQ(tracker.process(c.steps[i].messages), c.steps[i].expected)
            << c.name << ", step " << i;
}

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
        if (!record.tryRead(held)) {
            ASSERT_EQ(held.left, before.left);
            ASSERT_EQ(held.right, before.right);
        }
        ASSERT_EQ(held.left, -held.right);
    }
    writer.join();
    ASSERT_TRUE(record.tryRead(held)) << "nothing writes any more";
    EXPECT_EQ(held.left, 200000.0);
}

} // namespace
} // namespace vemo
