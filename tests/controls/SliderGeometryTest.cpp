/*
 * Tests slider and dial geometry at unit length 16 and a second measure of 44: the slider type
 * names and order, each type's cell and connector, and ParameterSliderGeometry's track, handle,
 * fill, pointer and arc values as a recording view model moves, plus the DialRing arcs. Modulation
 * only takes effect when pullModulation is called. Angles are in degrees from +x toward +y, which
 * points down on screen. A dial runs from 126° at position 0 through 270° (straight up) at 0.5 to
 * 414° at 1, so angle = 126 + 288 × position.
 */
#include "VemoLibrary/controls/DialRing.h"
#include "VemoLibrary/controls/ParameterSliderGeometry.h"
#include "VemoLibrary/controls/ParameterSliderMeasures.h"
#include "tests/controls/ControlsTestSupport.h"

#include <QLineF>
#include <QSignalSpy>

#include <cmath>

namespace vemo::test {
namespace {

// Unit length handed to ParameterSliderMeasures::of and the geometry.
constexpr double u = 16.0;
// Second measure handed to ParameterSliderMeasures::of. It equals the height of the horizontal and
// small-dial cells and the vertical slider's width.
constexpr double t = 44.0;

// Each field is compared within 1e-9 because the values come from floating-point arithmetic.
void expectRect(const QRectF& actual, const QRectF& expected) {
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9) << "x";
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9) << "y";
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9) << "width";
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9) << "height";
}

TEST(ParameterSliderType, KeepsTheTenCasesInOrderByName) {
    const char* names[] = {"horizontal",          "vertical",           "dial",
                           "horizontalDial",      "smallDial",          "smallHorizontalDial",
                           "topAttachedDial",     "bottomAttachedDial", "leadingAttachedDial",
                           "trailingAttachedDial"};
    // A type's position in the list equals its enum value, and each name converts both ways.
    for (std::size_t i = 0; i < allParameterSliderTypes.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(allParameterSliderTypes[i]), i);
        EXPECT_EQ(parameterSliderTypeName(allParameterSliderTypes[i]), names[i]);
        EXPECT_EQ(parameterSliderTypeFromName(QString(names[i])), allParameterSliderTypes[i]);
    }
    // An unknown name gives no type.
    EXPECT_FALSE(parameterSliderTypeFromName(u"knob"));
}

TEST(ParameterSliderMeasures, GivesEveryKindItsCellAndConnector) {
    using T = ParameterSliderType;
    struct Case {
        T type;
        QSizeF cell;
        double diameter;
        double thickness;
        QRectF connector;
        double spacing;
    };
    // At u = 16 the horizontal cell is 10u by 44 and a large dial's cell is 62 square. Small dials
    // are 3u by 44. Each connector is centred on its cell's axis: 23 + 1 = 24 is half of 48, and
    // 21 + 1 = 22 is half of 44.
    const Case cases[] = {
        {T::horizontal, {160, 44}, 0, 0, {}, 4},
        {T::vertical, {44, 160}, 0, 0, {}, 0},
        {T::dial, {62, 62}, 56, 4, {}, 0},
        {T::horizontalDial, {62, 62}, 56, 4, {}, 0},
        {T::smallDial, {48, 44}, 36, 2, {}, 0},
        {T::smallHorizontalDial, {48, 44}, 36, 2, {}, 0},
        {T::topAttachedDial, {48, 44}, 36, 2, {23, 40, 2, 4}, 0},
        {T::bottomAttachedDial, {48, 44}, 36, 2, {23, 0, 2, 4}, 0},
        {T::leadingAttachedDial, {48, 44}, 36, 2, {42, 21, 6, 2}, 0},
        {T::trailingAttachedDial, {48, 44}, 36, 2, {0, 21, 6, 2}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(parameterSliderTypeName(c.type).toStdString());
        const auto m = ParameterSliderMeasures::of(c.type, u, t);
        EXPECT_EQ(m.cell, c.cell);
        EXPECT_EQ(m.dialDiameter, c.diameter);
        EXPECT_EQ(m.ringThickness, c.thickness);
        expectRect(m.connector, c.connector);
        EXPECT_EQ(m.defaultButtonSpacing, c.spacing);
        // Dials drag 160 points. Linear sliders drag 136 = 160 − 24, the track minus the handle.
        EXPECT_EQ(m.dragTravel, isDial(c.type) ? 160.0 : 136.0);
    }
    // An optional fourth argument sets the vertical slider's length.
    EXPECT_EQ(ParameterSliderMeasures::of(T::vertical, u, t, 100.0).cell, QSizeF(44, 100));
}

/// A geometry at u = 16 over a recording view model.
class SliderGeometryTest : public ::testing::Test {
protected:
    // The geometry is bound to the model once. set() then changes the type, symmetry and position.
    SliderGeometryTest() { geometry.setParameter(&model); }
    void set(const char* type, double v, bool symmetric = false) {
        geometry.setTypeName(type);
        model.symmetric = symmetric;
        model.setPosition(v);
    }
    RecordingViewModel model;
    ParameterSliderGeometry geometry;
};

TEST_F(SliderGeometryTest, DrawsAHorizontalSlider) {
    set("horizontal", 0.0);
    EXPECT_EQ(geometry.width(), 160.0);
    EXPECT_EQ(geometry.height(), 44.0);
    // The 12-thick track is centred in 44: (44 − 12) / 2 = 16.
    expectRect(geometry.trackRect(), {0, 16, 160, 12});
    EXPECT_EQ(geometry.handleDiameter(), 24.0);
    EXPECT_EQ(geometry.handleInnerDiameter(), 21.0);
    EXPECT_EQ(geometry.handleDotDiameter(), 6.0);
    // The 24 handle is centred at y 10. At position 1 it moves to x 160 − 24 = 136.
    expectRect(geometry.handleRect(), {0, 10, 24, 24});
    // The fill is 4 thick at y 20 and has zero width at position 0.
    expectRect(geometry.fillRect(), {0, 20, 0, 4});
    model.setPosition(1.0);
    expectRect(geometry.handleRect(), {136, 10, 24, 24});
    // A zero-symmetric value still fills from the leading end.
    set("horizontal", 0.5, true);
    // Position 0.5 fills from 0 to 80.
    expectRect(geometry.fillRect(), {0, 20, 80, 4});
}

TEST_F(SliderGeometryTest, FillsAVerticalSliderFromTheCentreWhenSymmetric) {
    geometry.setSliderLength(160);
    struct Case {
        double v;
        bool symmetric;
        double top;
        double height;
    };
    // Without symmetry the fill grows up from the bottom at 160: 0.25 gives top 120, height 40.
    // With symmetry it grows from the centre at 80: 0.75 gives top 40, height 40, and 0.25 gives
    // top 80, height 40.
    const Case cases[] = {{0.5, true, 80, 0},
                          {0.75, true, 40, 40},
                          {0.25, true, 80, 40},
                          {0.25, false, 120, 40},
                          {1.0, false, 0, 160}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        set("vertical", c.v, c.symmetric);
        expectRect(geometry.fillRect(), {20, c.top, 4, c.height});
    }
    set("vertical", 0.0);
    // Position 0 puts the vertical handle at the bottom, y = 160 − 24.
    expectRect(geometry.handleRect(), {10, 136, 24, 24});
    expectRect(geometry.trackRect(), {16, 0, 12, 160});
}

TEST_F(SliderGeometryTest, DrawsADialWithItsPointerAndValueArc) {
    set("dial", 0.0);
    // A 56 dial is centred in its 62 cell with a margin of 3 and a centre at 31. The ring radius
    // is 56/2 − 4/2 = 26, which is on the middle of the 4-thick ring.
    expectRect(geometry.dialRect(), {3, 3, 56, 56});
    EXPECT_EQ(geometry.centre(), QPointF(31, 31));
    EXPECT_EQ(geometry.ringRadius(), 26.0);
    EXPECT_EQ(geometry.pointerAngle(), 126.0);
    // Rotation is pointerAngle − 90: 126 − 90 = 36 here, and 414 − 90 = 324 at position 1.
    EXPECT_EQ(geometry.pointerRotation(), 36.0); // from straight down
    EXPECT_EQ(geometry.valueArcSweep(), 0.0);
    model.setPosition(1.0);
    EXPECT_EQ(geometry.pointerRotation(), 324.0);
    EXPECT_EQ(geometry.valueArcStart(), 126.0);
    EXPECT_EQ(geometry.valueArcSweep(), 288.0);
    EXPECT_EQ(geometry.pointerAngle(), 414.0);

    set("smallDial", 0.5, true);
    // A 36 dial centred in its 48 by 44 cell starts at x 6, y 4.
    expectRect(geometry.dialRect(), {6, 4, 36, 36});
    EXPECT_EQ(geometry.pointerAngle(), 270.0); // straight up
    EXPECT_EQ(geometry.valueArcSweep(), 0.0);
    model.setPosition(0.75);
    // A symmetric arc starts at the centre, 270°, and position 0.75 adds 0.25 × 288 = 72.
    EXPECT_EQ(geometry.valueArcStart(), 270.0);
    EXPECT_EQ(geometry.valueArcSweep(), 72.0);
}

TEST(DialRing, RunsBetweenTheAnglesOfItsPositions) {
    struct Case {
        bool symmetric;
        double start;
        double value;
        double from;
        double to;
    };
    // Without symmetry the arc runs from the start position's angle for 288 × value degrees, so
    // 0.5 to 1.0 gives 270 to 558. With symmetry it spans between the two positions' angles, so
    // 0.25 gives 198 to 270.
    const Case cases[] = {
        {false, 0.0, 0.0, 126, 126}, {false, 0.0, 1.0, 126, 414}, {true, 0.5, 0.75, 270, 342},
        {true, 0.5, 0.25, 198, 270}, {true, 0.5, 0.5, 270, 270},  {false, 0.5, 1.0, 270, 558},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " to " + std::to_string(c.value));
        // A 40 by 60 box has centre (20, 30), and the mid radius is 40/2 − 4/2 = 18.
        const auto arc = DialRing{4, c.symmetric, c.start, c.value}.arc(40, 60);
        EXPECT_DOUBLE_EQ(arc.from, c.from);
        EXPECT_DOUBLE_EQ(arc.to, c.to);
        EXPECT_EQ(arc.isEmpty(), c.from == c.to);
        EXPECT_EQ(arc.centre, QPointF(20, 30));
        EXPECT_EQ(arc.radius, 18.0);
        // The drawn polyline: on the mid radius, from `from` to `to`, no step above 3°.
        const QPolygonF line = arc.polyline();
        if (arc.isEmpty()) {
            EXPECT_TRUE(line.isEmpty());
            continue;
        }
        ASSERT_GE(line.size(), 2);
        // No step above 3° means at least span/3 segments.
        EXPECT_GE(line.size() - 1, std::abs(c.to - c.from) / 3.0);
        const auto at = [&](double degrees) {
            const double r = degrees * M_PI / 180.0;
            // A point on the mid radius at the given angle, with y growing downward.
            return QPointF(20 + 18 * std::cos(r), 30 + 18 * std::sin(r));
        };
        EXPECT_NEAR(QLineF(line.front(), at(c.from)).length(), 0.0, 1e-9);
        EXPECT_NEAR(QLineF(line.back(), at(c.to)).length(), 0.0, 1e-9);
        for (const QPointF& p : line) EXPECT_NEAR(QLineF(p, arc.centre).length(), 18.0, 1e-9);
    }
}

TEST_F(SliderGeometryTest, ShowsTheModulationBesideTheHandle) {
    struct Case {
        const char* type;
        double v;
        double m;
        QRectF bar;
    };
    // L = 160 − 24 = 136; the horizontal bar's centre is 11 above the centre line (22).
    const Case cases[] = {
        {"horizontal", 0.5, 0.25, {92, 10, 34, 2}},
        {"horizontal", 0.5, -0.25, {34, 10, 34, 2}},
        {"horizontal", 0.9, 0.5, {0.9 * 136 + 24, 10, 0.1 * 136, 2}},
        {"horizontal", 0.1, -0.5, {0, 10, 0.1 * 136, 2}},
        {"horizontal", 0.5, 0.0, {92, 10, 0, 2}},
        // A vertical bar's centre is 11 right of the centre line.
        {"vertical", 0.5, 0.25, {32, 34, 2, 34}},
        {"vertical", 0.5, -0.25, {32, 92, 2, 34}},
    };
    QSignalSpy changes(&geometry, &ParameterSliderGeometry::modulationChanged);
    // Each bar runs from the handle's edge along the track for |m| × 136. At 0.5 the handle spans
    // 68 to 92, so +0.25 gives 92 to 126 and −0.25 gives 34 to 68. At 0.9 the bar is cut at the
    // track end, leaving 0.1 × 136. The bar's thin side sits at 10 with thickness 2, centred 11
    // from the centre line at 22. Vertical bars grow upward for positive m.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.m));
        set(c.type, c.v);
        model.setModulation(c.m);
        geometry.pullModulation();
        expectRect(geometry.modulationBar(), c.bar);
    }
    changes.clear();
    // A second pull with nothing changed emits no modulationChanged.
    geometry.pullModulation(); // nothing moved: nothing announced
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(SliderGeometryTest, ShowsTheModulationOnARingAroundTheDial) {
    set("dial", 0.25);
    EXPECT_EQ(geometry.modulationRingRadius(), 30.0); // (62 − 2) / 2
    model.setModulation(0.5);
    geometry.pullModulation();
    // Modulation shifts the position: 0.25 + 0.5 = 0.75 ends at 342°. For −0.5 the end clamps at
    // 0, so the arc runs from 126° for 72° back to 198°.
    EXPECT_DOUBLE_EQ(geometry.modulationArcStart(), 198.0);
    EXPECT_DOUBLE_EQ(geometry.modulationArcStart() + geometry.modulationArcSweep(), 342.0);
    model.setModulation(-0.5);
    geometry.pullModulation();
    EXPECT_DOUBLE_EQ(geometry.modulationArcStart(), 126.0);
    EXPECT_DOUBLE_EQ(geometry.modulationArcSweep(), 72.0);
    model.setModulation(std::nan(""));
    // A NaN modulation draws no arc.
    geometry.pullModulation();
    EXPECT_EQ(geometry.modulationArcSweep(), 0.0);
}

TEST_F(SliderGeometryTest, FollowsTheUnitLength) {
    set("smallDial", 0.0);
    // At u = 24 a small dial is 3u = 72 wide, its height follows the 66 touch target, and the ring
    // thickness scales from 2 to 2 × 24/16 = 3.
    geometry.setUnitLength(24.0);
    geometry.setTouchTarget(66.0);
    EXPECT_EQ(geometry.width(), 72.0);
    EXPECT_EQ(geometry.height(), 66.0);
    EXPECT_EQ(geometry.ringThickness(), 3.0);
}

} // namespace
} // namespace vemo::test
