/*
 * Tests the function graph view model, its position indicator and the gain reduction meter's
 * delimiter helper. The graph samples x from 0 to 1 and keeps one point per pixel plus the end.
 * Each update() pulls the record once from the first callable and evaluates the second callable at
 * every x. The indicator maps a pulled x, y record onto four given extents.
 */
#include "VemoLibrary/controls/FunctionGraphIndicatorViewModel.h"
#include "VemoLibrary/controls/FunctionGraphViewModel.h"
#include "VemoLibrary/controls/GainReductionMeterDelimiters.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vemo {
namespace {

struct Shape {
    double gain = 1.0;
};

/// y = gain × x, counting how often the module is asked for its record.
class FunctionGraphTest : public ::testing::Test {
protected:
    // The first callable supplies the record and counts each pull; the second computes y as gain ×
    // x and ignores its third argument.
    FunctionGraphViewModel<Shape> graph{
        [this] {
            ++pulls;
            return shape;
        },
        [](const Shape& s, double x, double) { return s.gain * x; }};
    Shape shape;
    int pulls = 0;
};

TEST_F(FunctionGraphTest, SamplesOnePointPerPixelFromZeroToOne) {
    EXPECT_TRUE(graph.points().empty());
    EXPECT_EQ(graph.functionStep(), 1.0);
    graph.setPixelCount(100);
    // 100 pixels give 101 points, so both ends 0 and 1 are sampled and the step is 1 / 100.
    ASSERT_EQ(graph.points().size(), 101u);
    EXPECT_DOUBLE_EQ(graph.functionStep(), 0.01);
    for (std::size_t i = 0; i <= 100; ++i) EXPECT_DOUBLE_EQ(graph.points()[i].x, i / 100.0);

    shape.gain = 2.0;
    graph.update();
    // A single update pulls the record once; with gain 2 the point at x = 0.5 gets y = 1.0.
    EXPECT_EQ(pulls, 1);
    EXPECT_DOUBLE_EQ(graph.points()[50].y, 1.0);

    QSignalSpy resampled(&graph, &FunctionGraphViewModelBase::pixelCountChanged);
    // An unchanged count neither emits pixelCountChanged nor resamples, so the y from the last
    // update survives.
    graph.setPixelCount(100); // the same count: the points and their y values stay
    EXPECT_EQ(resampled.count(), 0);
    EXPECT_DOUBLE_EQ(graph.points()[50].y, 1.0);
}

TEST_F(FunctionGraphTest, KeepsTheRampSpacingForAFractionalCount) {
    // 100.5 pixels still give 101 points 0.01 apart, ending at 1, while functionStep reports 1 /
    // 100.5.
    graph.setPixelCount(100.5);
    ASSERT_EQ(graph.points().size(), 101u);
    EXPECT_DOUBLE_EQ(graph.points()[1].x, 0.01);
    EXPECT_DOUBLE_EQ(graph.points()[100].x, 1.0);
    EXPECT_DOUBLE_EQ(graph.functionStep(), 1.0 / 100.5);
}

TEST_F(FunctionGraphTest, IgnoresACountThatIsNotFiniteAndPositive) {
    graph.setPixelCount(10);
    // Zero, negative, NaN and infinity each leave the previous count of 10 and its 11 points.
    for (const double bad : {0.0, -3.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        graph.setPixelCount(bad);
        EXPECT_EQ(graph.pixelCount(), 10.0);
        EXPECT_EQ(graph.points().size(), 11u);
    }
}

TEST(FunctionGraph, LeavesPointsThatAreNotFiniteOutOfTheDrawing) {
    FunctionGraphViewModel<int> graph([] { return 0; },
                                      [](int, double x, double) { return 1.0 / (x - 0.5); });
    graph.setPixelCount(2);
    graph.update();
    // Two pixels sample x = 0, 0.5 and 1; 1 / (0.5 − 0.5) is infinite and is dropped, leaving 1 /
    // −0.5 = −2 and 1 / 0.5 = 2.
    EXPECT_EQ(graph.drawablePoints(), (QList<QPointF>{{0.0, -2.0}, {1.0, 2.0}}));
}

struct Position {
    double x;
    double y;
};

TEST(FunctionGraphIndicator, MapsTheRecordOntoTheGraph) {
    Position now{0.0, 0.0};
    FunctionGraphIndicatorViewModel<Position> indicator([&] { return now; });
    // A square graph 8 units wide at u = 16, y domain 0 to 1.
    EXPECT_EQ(indicator.offset(128, -64, -128, 64), QPointF(-64, 64));
    now = {1.0, 1.0};
    EXPECT_EQ(indicator.offset(128, -64, -128, 64), QPointF(64, -64));
    EXPECT_EQ(indicator.offset(0, 0, 0, 0), QPointF(0, 0));
    // A NaN coordinate makes offset convert to false and pullOffset return an invalid value.
    now = {std::nan(""), 0.5};
    EXPECT_FALSE(indicator.offset(128, -64, -128, 64));
    EXPECT_FALSE(indicator.pullOffset(128, -64, -128, 64).isValid());
}

TEST(GainReductionMeterDelimiters, CutTheTrackIntoEqualParts) {
    EXPECT_TRUE(gainReductionMeterDelimiters(100, 0).empty());
    // A track of 100 cut by 3 lines into 4 parts puts them at 25, 50 and 75; a count of zero or
    // below, or a zero track, gives none.
    EXPECT_EQ(gainReductionMeterDelimiters(100, 3), (std::vector<double>{25, 50, 75}));
    EXPECT_TRUE(gainReductionMeterDelimiters(100, -2).empty());
    EXPECT_TRUE(gainReductionMeterDelimiters(0, 3).empty());
    EXPECT_EQ(gainReductionMeterDelimiters(0.3, 2).size(), 2u); // rounding cannot add a line
}

} // namespace
} // namespace vemo
