// The curves of the envelope graph: the exponential shape and its straight middle, the samples
// a segment is drawn through (one per point of width, then the exact end point), segments of no
// width, flat segments and the stroked outlines that are filled.

#include "VemoLibrary/editors/modulation/ExponentialSegment.h"
#include "VemoLibrary/editors/modulation/HorizontalSegment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vemo {
namespace {

TEST(ExponentialSegmentTest, ShapeBendsWithTheSlopeAndIsStraightInTheMiddle) {
    struct Case {
        double slope;
        double t;
        double expected;
    };
    const Case cases[] = {
        {0.5, 0.3, 0.3},
        {0.5, 1.0, 1.0},
        // k = 10: slow first, steep at the end; k = −10 the mirror image.
        {0.0, 0.5, std::expm1(5.0) / std::expm1(10.0)},
        {1.0, 0.5, std::expm1(-5.0) / std::expm1(-10.0)},
        {0.0, 0.0, 0.0},
        {0.0, 1.0, 1.0},
        {1.0, 1.0, 1.0},
        {0.25, 0.5, std::expm1(2.5) / std::expm1(5.0)},
        // A hair from 0.5 (k ≈ −2e−12) must still be the straight line: e^k − 1 written out
        // loses about four of its digits here.
        {0.5 + 1e-13, 0.3, 0.3},
        {0.5 - 1e-13, 0.7, 0.7},
    };
    for (const Case& c : cases) {
        const double k = 10.0 - 20.0 * c.slope;
        EXPECT_NEAR(ExponentialSegment::shape(c.t, k), c.expected, 1e-12)
            << "slope " << c.slope << " t " << c.t;
    }
    EXPECT_LT(ExponentialSegment::shape(0.5, 10.0), 0.01);
    EXPECT_GT(ExponentialSegment::shape(0.5, -10.0), 0.99);
}

// A rising straight segment half a 100-point frame wide: samples one point apart on the exact
// line from the start level to the end level, ending on the end point.
TEST(ExponentialSegmentTest, SamplesOnePointPerPointOfWidthAndEndsOnItsEndPoint) {
    const QRectF frame(10, 20, 100, 50);
    const ExponentialSegment segment{0.5, 0.2, 0.8, 0.5, 2.0};
    const QPolygonF line = segment.points(frame);
    ASSERT_GE(line.size(), 51);
    ASSERT_LE(line.size(), 52);
    EXPECT_EQ(line.front(), QPointF(10, 20 + 50 * 0.8));
    EXPECT_EQ(line.back(), QPointF(60, 20 + 50 * 0.2));
    for (qsizetype i = 1; i < line.size(); ++i) {
        EXPECT_LE(line[i].x() - line[i - 1].x(), 1.0 + 1e-12) << i;
        EXPECT_GE(line[i].x() - line[i - 1].x(), 0.0) << i;
        const double t = (line[i].x() - 10) / 50;
        const double level = 0.2 + 0.6 * t;
        EXPECT_NEAR(line[i].y(), 20 + 50 * (1 - level), 1e-9) << "straight at slope 0.5, " << i;
    }
}

TEST(ExponentialSegmentTest, FallingSegmentsBendTheSameWay) {
    const QRectF frame(0, 0, 200, 100);
    // Slope 0 falls slowly first: at half its width it has dropped less than 1 %.
    const QPolygonF slow = ExponentialSegment{0.5, 1.0, 0.0, 0.0, 2.0}.points(frame);
    const QPolygonF fast = ExponentialSegment{0.5, 1.0, 0.0, 1.0, 2.0}.points(frame);
    ASSERT_EQ(slow.size(), fast.size());
    const auto yAt = [](const QPolygonF& line, double x) {
        for (const QPointF& p : line)
            if (std::abs(p.x() - x) < 1e-9) return p.y();
        return std::numeric_limits<double>::quiet_NaN();
    };
    EXPECT_LT(yAt(slow, 50), 1.0);
    EXPECT_GT(yAt(fast, 50), 99.0);
    EXPECT_EQ(slow.back(), QPointF(100, 100));
}

TEST(ExponentialSegmentTest, DegenerateSegmentsDrawAJumpOrAFlatLine) {
    const QRectF frame(10, 0, 100, 100);
    // No width (or a width that is not a number): a vertical jump at the start.
    for (double time :
         {0.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        const QPolygonF jump = ExponentialSegment{time, 0.25, 0.75, 0.3, 2.0}.points(frame);
        ASSERT_EQ(jump.size(), 2) << time;
        EXPECT_EQ(jump[0], QPointF(10, 75)) << time;
        EXPECT_EQ(jump[1], QPointF(10, 25)) << time;
    }
    // Equal levels: flat whatever the slope.
    for (double slope : {0.0, 0.3, 0.5, 1.0}) {
        const QPolygonF flat = ExponentialSegment{1.0, 0.4, 0.4, slope, 2.0}.points(frame);
        for (const QPointF& p : flat) ASSERT_DOUBLE_EQ(p.y(), 60) << slope;
    }
}

TEST(ExponentialSegmentTest, OutlinesCoverTheLineAsWideAsTheirThickness) {
    const QRectF frame(0, 0, 100, 100);
    const QPainterPath curve = ExponentialSegment{1.0, 0.0, 1.0, 0.2, 4.0}.path(frame);
    const QRectF bounds = curve.boundingRect();
    EXPECT_NEAR(bounds.left(), -2, 0.01);
    EXPECT_NEAR(bounds.right(), 102, 0.01);
    EXPECT_NEAR(bounds.top(), -2, 0.01);
    EXPECT_NEAR(bounds.bottom(), 102, 0.01);
    EXPECT_TRUE(curve.contains(QPointF(100, 0)));
    EXPECT_TRUE(curve.contains(QPointF(0, 100)));
    EXPECT_FALSE(curve.contains(QPointF(30, 50)));

    const QPainterPath sustain = HorizontalSegment{0.25, 4.0}.path(QRectF(10, 0, 80, 100));
    EXPECT_NEAR(sustain.boundingRect().left(), 8, 0.01);
    EXPECT_NEAR(sustain.boundingRect().right(), 92, 0.01);
    EXPECT_NEAR(sustain.boundingRect().center().y(), 75, 0.01);
    EXPECT_NEAR(sustain.boundingRect().height(), 4, 0.01);
}

} // namespace
} // namespace vemo
