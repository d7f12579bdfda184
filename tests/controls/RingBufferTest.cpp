/*
 * Tests a fixed-capacity ring buffer that starts full of its initial value. append overwrites the
 * oldest slot, advances oldestIndex and updates `last` to the newest value. Indexing and
 * forEachInAgeOrder both read oldest first. A capacity of 0 still keeps one slot.
 */
#include "VemoLibrary/controls/RingBuffer.h"

#include <gtest/gtest.h>

#include <vector>

namespace vemo {
namespace {

// Collects values through the callback so they can be compared with the indexed reads.
std::vector<double> inAgeOrder(const RingBuffer<double>& ring) {
    std::vector<double> values;
    ring.forEachInAgeOrder([&](double v) { values.push_back(v); });
    return values;
}

std::vector<double> byIndex(const RingBuffer<double>& ring) {
    std::vector<double> values;
    // Index 0 is the oldest value and size() − 1 the newest.
    for (std::size_t i = 0; i < ring.size(); ++i) values.push_back(ring[i]);
    return values;
}

TEST(RingBuffer, StartsFullOfTheInitialValue) {
    const RingBuffer<double> ring(4, 0.5);
    EXPECT_EQ(ring.size(), 4u);
    EXPECT_EQ(ring.last, 0.5);
    EXPECT_EQ(ring.oldestIndex, 0);
    EXPECT_EQ(inAgeOrder(ring), (std::vector<double>{0.5, 0.5, 0.5, 0.5}));
}

TEST(RingBuffer, AppendsOverwriteTheOldestAndReadBackOldestFirst) {
    struct Case {
        int appends;
        std::vector<double> ageOrder;
        std::int64_t oldestIndex;
    };
    // Appending 1, 2, 3, ... to a ring of three zeros.
    const Case cases[] = {
        {1, {0, 0, 1}, 1}, {2, {0, 1, 2}, 2}, {3, {1, 2, 3}, 0},
        {4, {2, 3, 4}, 1}, {7, {5, 6, 7}, 1},
    };
    // Trace for 4 appends to three zeros: 1, 2 and 3 fill slots 0 to 2 and wrap oldestIndex back
    // to 0. Then 4 overwrites slot 0 and oldestIndex moves to 1, so the ring reads 2, 3, 4.
    for (const Case& c : cases) {
        RingBuffer<double> ring(3, 0.0);
        for (int i = 1; i <= c.appends; ++i) ring.append(i);
        EXPECT_EQ(ring.oldestIndex, c.oldestIndex) << c.appends << " appends";
        EXPECT_EQ(ring.last, double(c.appends)) << c.appends << " appends";
        EXPECT_EQ(inAgeOrder(ring), c.ageOrder) << c.appends << " appends";
        EXPECT_EQ(byIndex(ring), c.ageOrder) << c.appends << " appends";
        EXPECT_EQ(ring[ring.size() - 1], ring.last) << c.appends << " appends";
    }
}

TEST(RingBuffer, WritesInPlaceWithoutGrowing) {
    RingBuffer<double> ring(240, 0.0);
    // An unchanged data pointer after 1000 appends shows the storage is never reallocated.
    const double* storage = ring.buffer.data();
    for (int i = 0; i < 1000; ++i) ring.append(i);
    EXPECT_EQ(ring.buffer.data(), storage);
    EXPECT_EQ(ring.size(), 240u);
    // 1000 appends to 240 slots keep 760 to 999, so the oldest value is 760.
    EXPECT_EQ(ring[0], 760.0);
    EXPECT_EQ(ring.last, 999.0);
}

TEST(RingBuffer, AZeroCapacityStillHoldsTheNewestValue) {
    RingBuffer<double> ring(0, 0.25);
    // A capacity of 0 behaves as one slot: oldestIndex stays 0 and each append replaces the only
    // value.
    EXPECT_EQ(ring.size(), 1u);
    ring.append(0.75);
    ring.append(0.5);
    EXPECT_EQ(ring.oldestIndex, 0);
    EXPECT_EQ(ring[0], 0.5);
    EXPECT_EQ(ring.last, 0.5);
}

} // namespace
} // namespace vemo
