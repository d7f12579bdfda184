/*
 * Loads the function graph, its indicator, the gain-reduction meter and the signal lamp offscreen
 * from inline QML with test view models. The tests check sampling, domain fitting, geometry, drawn
 * pixel colours and tap handling. Each test builds its own model, passes it to load as the
 * viewModel property, then finds items by objectName. Pixel checks go through nearColor, which
 * allows 2 per channel so that blending does not fail them. The GainReduction stub counts resets
 * and rewrites its peak text on every read.
 */
#include "VemoLibrary/controls/FunctionGraphIndicatorViewModel.h"
#include "VemoLibrary/controls/FunctionGraphPlot.h"
#include "VemoLibrary/controls/FunctionGraphViewModel.h"
#include "VemoLibrary/controls/GainReductionMeterTrack.h"
#include "VemoLibrary/controls/GainReductionMeterViewModel.h"
#include "VemoLibrary/controls/SignalIndicatorLamp.h"
#include "tests/qml/support/QmlViewTest.h"

#include <cmath>
#include <limits>

namespace vemo::test {
namespace {

// Wraps a QObject pointer in a QVariant so it can be handed to QML as an initial property.
QVariant object(QObject* object) {
    return QVariant::fromValue(object);
}

// Compares only red, green and blue, each within 2 out of 255. Alpha is ignored.
bool nearColor(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
           std::abs(a.blue() - b.blue()) <= 2;
}

using GraphView = QmlViewTest;

// ---- Function graph and indicator -------------------------------------------------------------

/// A ramp from -1 to 1 with a hole in the middle and a spike out of the domain at x = 0.25.
double rampWithHole(const double& scale, double x, double) {
    // x = 0.5 gives NaN, the hole. The 1e-9 tolerance lets a computed sample position match it.
    if (std::abs(x - 0.5) < 1e-9) return std::numeric_limits<double>::quiet_NaN();
    // x = 0.25 gives 3, outside the fixed domain of −1 to 1.
    if (std::abs(x - 0.25) < 1e-9) return 3.0;
    return scale * (2 * x - 1);
}

// With plotWidth 100 the model samples 101 points, x from 0 to 1 in steps of 0.01. The view adds
// lineWidth 2 on each side, for 104 by 54.
TEST_F(GraphView, TheGraphSamplesEveryPixelOnItsFixedDomainInsideOneLineWidth) {
    FunctionGraphViewModel<double> model([] { return 1.0; }, &rampWithHole);
    QQuickItem* view = load(
        "import Vemo.Controls\nFunctionGraphView { plotWidth: 100; plotHeight: 50; lineWidth: 2;"
        " yMinimum: -1; yMaximum: 1 }",
        {104, 54}, {{"viewModel", object(&model)}});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(model.pixelCount(), 100.0);
    EXPECT_EQ(model.points().size(), 101u);
    EXPECT_EQ(view->implicitWidth(), 104.0);
    EXPECT_EQ(view->implicitHeight(), 54.0);

    auto* plot = find<FunctionGraphPlot>("plot");
    ASSERT_NE(plot, nullptr);
    plot->advance();
    // The point that is not a number is left out and breaks the line in two.
    ASSERT_EQ(plot->lineRuns().size(), 2u);
    const QList<QPointF> points = plot->linePoints();
    ASSERT_EQ(points.size(), 100);
    // Points are inset by the 2-point line width. x maps to 2 + 100x and a value v to 2 + 25(1 −
    // v), so −1 lands at 52 and 1 at 2.
    EXPECT_EQ(points.front(), QPointF(2, 52));
    EXPECT_EQ(points.back(), QPointF(102, 2));
    // A value out of the domain does not widen it: 3 lands far above the top.
    EXPECT_EQ(points[25], QPointF(27, 2 - 50));

    // The line is drawn in its colour through the middle of the plot: the pixel from (77, 14)
    // to (78, 15) lies wholly inside the 2 points wide stroke around (77.5, 14.25).
    EXPECT_TRUE(nearColor(pixel({2 + 75, 2 + 12}), theme().controlForeground().toQColor()));
}

// automaticYDomain replaces the declared 5 to 6 with the finite sample range of each frame. padded
// false drops the line-width inset, so the view is exactly 100 by 50.
TEST_F(GraphView, AnAutomaticDomainFitsEachFramesFinitePointsToTheUnpaddedPlot) {
    double level = 0.3;
    // 0.3 + level × (2x − 1): from 0 to 0.6, with a hole at x = 0.5.
    FunctionGraphViewModel<double> model([&level] { return level; },
                                         [](const double& scale, double x, double) {
                                             if (std::abs(x - 0.5) < 1e-9)
                                                 return std::numeric_limits<double>::quiet_NaN();
                                             return 0.3 + scale * (2 * x - 1);
                                         });
    QQuickItem* view = load("import Vemo.Controls\nFunctionGraphView { plotWidth: 100; plotHeight: "
                            "50; lineWidth: 2; yMinimum: 5; yMaximum: 6; automaticYDomain: true;"
                            " padded: false }",
                            {100, 50}, {{"viewModel", object(&model)}});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->implicitWidth(), 100.0);
    EXPECT_EQ(view->implicitHeight(), 50.0);
    auto* plot = find<FunctionGraphPlot>("plot");
    ASSERT_NE(plot, nullptr);
    plot->advance();
    // The NaN is ignored, and the rest run from 0.3 − 0.3 = 0 to 0.3 + 0.3 = 0.6.
    EXPECT_NEAR(plot->yDomain().first, 0.0, 1e-12);
    EXPECT_NEAR(plot->yDomain().second, 0.6, 1e-12);
    QList<QPointF> points = plot->linePoints();
    ASSERT_EQ(points.size(), 100);
    // Unpadded, the minimum maps to the bottom edge at 50 and the maximum to the top at 0.
    EXPECT_EQ(points.front(), QPointF(0, 50));
    EXPECT_EQ(points.back(), QPointF(100, 0));
    // The line is drawn through the middle of the plot.
    EXPECT_TRUE(nearColor(pixel({75, 12}), theme().controlForeground().toQColor()));

    // Each frame fits anew, even a domain wider than the largest double; a flat line lies
    // across the middle.
    level = 1.5e308;
    // With level 1.5e308 the range is about 3e308, past the largest double, yet the ends still map
    // to the edges.
    plot->advance();
    points = plot->linePoints();
    EXPECT_EQ(points.front(), QPointF(0, 50));
    EXPECT_EQ(points.back(), QPointF(100, 0));
    // Level 0 makes every sample 0.3, a domain of zero height, and each point lands at half the
    // height, 25.
    level = 0.0;
    plot->advance();
    points = plot->linePoints();
    for (const QPointF& point : points) EXPECT_EQ(point.y(), 25.0);
}

struct Position {
    double x = 0;
    double y = 0;
};

// x maps to 128x − 64 and y to −128y + 64, offsets of half the 128-point side. So (0, 0) lands at
// the bottom-left corner and (1, 1) at the top-right.
TEST_F(GraphView, TheIndicatorMapsTheUnitSquareOntoAnEightUnitGraph) {
    Position position;
    FunctionGraphIndicatorViewModel<Position> model([&position] { return position; });
    const double side = 8 * 16;
    QQuickItem* view = load("import Vemo.Controls\nFunctionGraphIndicator { xMultiplier: 128; "
                            "xOffset: -64; yMultiplier: -128; yOffset: 64 }",
                            {side, side}, {{"viewModel", object(&model)}});
    ASSERT_NE(view, nullptr);
    QQuickItem* dot = find("dot");
    // Invokes the view's pull so that the position is read from the model before the dot's centre
    // is mapped.
    const auto dotCentre = [&] {
        QMetaObject::invokeMethod(view, "pull");
        return dot->mapToItem(view, QPointF(dot->width() / 2, dot->height() / 2));
    };
    EXPECT_EQ(dotCentre(), QPointF(0, side));
    position = {1, 1};
    EXPECT_EQ(dotCentre(), QPointF(side, 0));
    EXPECT_TRUE(dot->isVisible());
    // An infinite coordinate hides the dot.
    position = {std::numeric_limits<double>::infinity(), 0};
    dotCentre();
    EXPECT_FALSE(dot->isVisible());
}

// ---- Gain reduction meter ---------------------------------------------------------------------

class GainReduction : public GainReductionMeterViewModel {
public:
    // peak fixes, at construction, whether the meter is told it has a peak value.
    explicit GainReduction(bool peak) : peak(peak) {}
    QString peakGRValue() const override { return peakText; }
    bool hasPeakValue() const override { return peak; }
    // Counts reset calls so that tests can check how many taps reached the model.
    void reset() override { ++resets; }
    double normalizedGainReduction() override {
        // The reading refreshes the peak, as a compressor's does.
        peakText = QString::number(reading * -10.0, 'f', 1);
        return reading;
    }

    bool peak;
    double reading = 0.0;
    QString peakText;
    int resets = 0;
};

using MeterView = QmlViewTest;

// Three delimiters split the 160-point track into four equal parts, at 40, 80 and 120. A reading
// of 1 fills the bar to 160, so the pixel 150 in is foreground. A reading of 0 leaves it empty,
// showing background.
TEST_F(MeterView, DelimitersCutTheTrackEquallyAndAFullReadingFillsIt) {
    GainReduction model(false);
    model.reading = 1.0;
    QQuickItem* view = load("import Vemo.Controls\nGainReductionMeter { labelWidth: 40; "
                            "meterLength: 160; delimiterCount: 3 }",
                            {200, 44}, {{"viewModel", object(&model)}});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(QSizeF(view->implicitWidth(), view->implicitHeight()), QSizeF(200, 44));
    auto* track = find<GainReductionMeterTrack>("track");
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->delimiterOffsets(), (std::vector<double>{40, 80, 120}));
    EXPECT_EQ(track->barRect(), QRectF(0, 2, 160, 4));
    const QPointF trackOrigin = track->mapToScene({0, 0});
    EXPECT_TRUE(
        nearColor(pixel(trackOrigin + QPointF(150, 4)), theme().controlForeground().toQColor()));

    model.reading = 0.0;
    // The meter pulls the new reading of 0 before the bar is checked.
    QMetaObject::invokeMethod(view, "pull");
    EXPECT_TRUE(track->barRect().isEmpty());
    EXPECT_TRUE(
        nearColor(pixel(trackOrigin + QPointF(150, 4)), theme().controlBackground().toQColor()));
}

// A tap on the reset button counts one reset. A press that moves 150 points away before release
// counts none.
TEST_F(MeterView, ThePeakLabelResetsOnATapOnly) {
    GainReduction model(true);
    model.reading = 0.5;
    QQuickItem* view = load("import Vemo.Controls\nGainReductionMeter { layout: \"vertical\"; "
                            "labelWidth: 40; meterLength: 100 }",
                            {60, 300}, {{"viewModel", object(&model)}});
    ASSERT_NE(view, nullptr);
    // 0.5 × −10 = −5.0, so the meter read the model while loading.
    EXPECT_EQ(find("peak")->property("text").toString(), "-5.0");
    EXPECT_FALSE(find("grLabel")->isVisible());
    QQuickItem* button = find("resetButton");
    const QPointF centre = button->mapToScene({button->width() / 2, button->height() / 2});
    click(centre);
    EXPECT_EQ(model.resets, 1);
    press(centre);
    move(centre + QPointF(0, 150));
    release(centre + QPointF(0, 150));
    EXPECT_EQ(model.resets, 1);
}

// With no peak, only the gain-reduction label shows and the reset button is hidden, so a tap on
// the label leaves resets at 0.
TEST_F(MeterView, WithoutAPeakOnlyGRShowsAndTapsDoNothing) {
    GainReduction model(false);
    QQuickItem* view = load("import Vemo.Controls\nGainReductionMeter { labelWidth: 40; "
                            "meterLength: 100 }",
                            {140, 44}, {{"viewModel", object(&model)}});
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(find("grLabel")->isVisible());
    EXPECT_FALSE(find("resetButton")->isVisible());
    click({20, 22});
    EXPECT_EQ(model.resets, 0);
}

// ---- Signal indicator -------------------------------------------------------------------------

using LampView = QmlViewTest;

// At its initial level the lamp is near background, at level 1 near foreground, and at 0.5 exactly
// the theme's half mix. The QML indicator whose getValue returns 0.5 shows that same colour.
TEST_F(LampView, TheLampMixesForegroundOverBackgroundByTheLevel) {
    SignalIndicatorLamp lamp;
    lamp.setTheme(&theme());
    const QColor background = theme().controlBackground().toQColor();
    const QColor foreground = theme().controlForeground().toQColor();
    EXPECT_TRUE(nearColor(lamp.color(), background));
    lamp.setLevel(1.0);
    EXPECT_TRUE(nearColor(lamp.color(), foreground));
    lamp.setLevel(0.5);
    const QColor mid =
        theme().controlForeground().mixColor(0.5, theme().controlBackground()).toQColor();
    EXPECT_EQ(lamp.color(), mid);

    QQuickItem* view = load("import Vemo.Controls\nSignalIndicator { title: \"Clip\"; labelWidth: "
                            "32; getValue: () => 0.5 }",
                            {52, 20});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(find("lamp")->property("color").value<QColor>(), mid);
    // The title is aligned right within its label width.
    EXPECT_EQ(find("title")->property("horizontalAlignment").toInt(), Qt::AlignRight);
}

} // namespace
} // namespace vemo::test
