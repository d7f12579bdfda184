// The Simple LFO's waveform icons: baselines, where each shape starts and ends, and nothing for
// an index outside the list.

#include "VemoLibrary/editors/modulation/SimpleLFOWaveformIcon.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vemo {
namespace {

using Baseline = SimpleLFOWaveformIcon::Baseline;
constexpr double W = 93; // 6.25u − 2t − 0.5u at 16 points a unit, rounded
constexpr double A = 29;

TEST(SimpleLFOWaveformIconTest, BipolarShapesSitOnTheCentreAndUnipolarOnTheBottom) {
    const Baseline expected[] = {Baseline::centre, Baseline::centre, Baseline::centre,
                                 Baseline::centre, Baseline::bottom, Baseline::bottom,
                                 Baseline::bottom, Baseline::bottom, Baseline::bottom,
                                 Baseline::centre, Baseline::centre};
    for (int index = 0; index < 11; ++index)
        EXPECT_EQ(SimpleLFOWaveformIcon::baseline(index), expected[index]) << index;
    for (int index : {-1, 11, 100}) {
        EXPECT_FALSE(SimpleLFOWaveformIcon::baseline(index).has_value()) << index;
        EXPECT_TRUE(SimpleLFOWaveformIcon::path(index, W, A).isEmpty()) << index;
    }
}

TEST(SimpleLFOWaveformIconTest, EachShapeStartsAndEndsWhereItsPeriodDoes) {
    struct Case {
        int index;
        QPointF first, second, last;
    };
    const Case cases[] = {
        {0, {0, 0}, {1, A * std::sin(2 * 3.141592653589793 / W)}, {W, 0}},
        {1, {0, 0}, {W / 4, A}, {W, 0}},
        {2, {0, 0}, {0, A}, {W, 0}}, // Square starts high
        {3, {0, 0}, {W / 2, A}, {W, 0}},
        {4, {0, -A}, {1, -A * std::cos(2 * 3.141592653589793 / W)}, {W, -A}},
        {5, {0, -A}, {W / 2, A}, {W, -A}},
        {6, {0, -A}, {W / 2, -A}, {W, -A}}, // Step starts low
        {7, {0, -A}, {W, A}, {W, -A}},
        {8, {0, -A}, {0, A}, {W, -A}}, // Ramp Down rises straight up at the left edge
        {9, {0, 0.5 * A}, {W / 5, -0.3 * A}, {W, 0.4 * A}},
        {10, {0, 0.5 * A}, {W / 6, 0.5 * A}, {W, 0.4 * A}},
    };
    for (const Case& c : cases) {
        const QPolygonF path = SimpleLFOWaveformIcon::path(c.index, W, A);
        ASSERT_GE(path.size(), 3) << c.index;
        EXPECT_NEAR(path[0].x(), c.first.x(), 1e-9) << c.index;
        EXPECT_NEAR(path[0].y(), c.first.y(), 1e-9) << c.index;
        EXPECT_NEAR(path[1].x(), c.second.x(), 1e-9) << c.index;
        EXPECT_NEAR(path[1].y(), c.second.y(), 1e-9) << c.index;
        EXPECT_NEAR(path.last().x(), c.last.x(), 1e-9) << c.index;
        EXPECT_NEAR(path.last().y(), c.last.y(), 1e-9) << c.index;
        for (const QPointF& point : path) {
            EXPECT_GE(point.x(), 0) << c.index;
            EXPECT_LE(point.x(), W) << c.index;
            EXPECT_LE(std::abs(point.y()), A + 1e-9) << c.index;
        }
    }
    // Sine and cosine take a point per point of width: 0 … 92 and the end.
    EXPECT_EQ(SimpleLFOWaveformIcon::path(0, W, A).size(), 94);
    EXPECT_EQ(SimpleLFOWaveformIcon::path(4, W, A).size(), 94);
    // Random Hold holds each of the six values over a sixth: 12 points.
    EXPECT_EQ(SimpleLFOWaveformIcon::path(10, W, A).size(), 12);
}

} // namespace
} // namespace vemo
