// The envelope graph's logic at u = 16 in its 26u × 8.75u size: where the breakpoints, segments,
// sustain line, band and touch squares lie, which gesture a press starts, and the breakpoint and
// slope drags with the parameter events they send.

#include "VemoLibrary/editors/modulation/EnvelopeControl.h"
#include "tests/controls/ControlsTestSupport.h"

#include <QSignalSpy>

#include <array>
#include <optional>

namespace vemo::test {
namespace {

using Hit = EnvelopeControlGeometry::Hit;
using Type = EnvelopeControl::Handle::Type;

// Tests EnvelopeControlGeometry, which lays out three envelope segments from their time, level and
// slope values in three equal columns of a graph inset 12 on each side of a 416 × 140 control. It
// also tests EnvelopeControl, which turns presses into breakpoint or slope drags on nine
// parameters. The geometry tests check fixed rectangles, points and hitAt results for known
// values. The control tests drive press, move, release and cancel, and record the touch, value and
// release writes on each parameter. The fixture binds slot type × 3 + index to a dial model, so
// the control's time, level and slope handles each reach their own parameter.
constexpr double c = (416.0 - 24.0) / 3; // column width
// The control's height less twice the inset.
constexpr double g = 140.0 - 24.0;       // graph height
constexpr double inset = 12.0;

// Beyond the size and u, the expected rectangles below use 24 as twice the inset, 8 as the
// handle's side and 44 as the touch square's side.
EnvelopeControlGeometry::Measures measures() {
    return {QSizeF(416, 140), 16, 24, 8, 44};
}

/// T = 0.5, 0.25, 0.75; L = 1, 0.5, 0; S = 0.5, 0.2, 0.8.
EnvelopeControlGeometry::Values shapedValues() {
    return {{0.5, 0.25, 0.75}, {1.0, 0.5, 0.0}, {0.5, 0.2, 0.8}};
}

// Each edge is compared within 1e-9, because the column width is not a whole number.
void expectRect(const QRectF& actual, const QRectF& expected, const char* what) {
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9) << what;
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9) << what;
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9) << what;
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9) << what;
}

TEST(EnvelopeControlGeometryTest, PlacesBreakpointsSegmentsSustainAndBandInThreeColumns) {
    const EnvelopeControlGeometry shape(shapedValues(), measures());
    EXPECT_DOUBLE_EQ(shape.columnWidth(), c);
    EXPECT_DOUBLE_EQ(shape.graphHeight(), g);
    // Half the 44 touch square less the 12 inset: 22 − 12 = 10.
    EXPECT_DOUBLE_EQ(shape.touchMargin(), 22.0 - inset);

    // Segment s starts at column s, or at the previous breakpoint if that lies further right, and
    // ends T × c later. That gives 0.5c, then 0.5c + 0.25c = 0.75c, then 2c + 0.75c = 2.75c. A
    // level of 1 sits at the top and 0 at the bottom. The start point sits at the last level, 0,
    // so it lies at y = g.
    const QPointF breakpoints[] = {{0, g}, {0.5 * c, 0}, {0.75 * c, 0.5 * g}, {2.75 * c, g}};
    for (int b = 0; b < 4; ++b) {
        EXPECT_NEAR(shape.breakpoint(b).x(), breakpoints[b].x(), 1e-9) << b;
        EXPECT_NEAR(shape.breakpoint(b).y(), breakpoints[b].y(), 1e-9) << b;
        expectRect(shape.handleTouchRect(b),
                   QRectF(breakpoints[b] - QPointF(22, 22), QSizeF(44, 44)), "touch square");
        expectRect(shape.handleRect(b), QRectF(breakpoints[b] - QPointF(4, 4), QSizeF(8, 8)),
                   "handle");
    }
    // Breakpoint b ≥ 1 ends segment b − 1. The start point shares segment 2's handle, so it lights
    // and drags with breakpoint 3.
    EXPECT_EQ(EnvelopeControlGeometry::handleIndex(0), 2) << "the start point is the last handle";
    EXPECT_EQ(EnvelopeControlGeometry::handleIndex(1), 0);
    EXPECT_EQ(EnvelopeControlGeometry::handleIndex(3), 2);

    struct SegmentCase {
        QRectF frame;
        QRectF slopeArea;
        double start, end, slope;
        bool rising;
    };
    // A frame is one column wide and starts where its segment starts, so segment 1's frame begins
    // at 0.5c. The slope area spans only T × c. A segment rises when its end level is above its
    // start level, and segment 0 starts from the last level, 0.
    const SegmentCase segments[] = {
        {{0, 0, c, g}, {0, 0, 0.5 * c, g}, 0.0, 1.0, 0.5, true},
        {{0.5 * c, 0, c, g}, {0.5 * c, 0, 0.25 * c, g}, 1.0, 0.5, 0.2, false},
        {{2 * c, 0, c, g}, {2 * c, 0, 0.75 * c, g}, 0.5, 0.0, 0.8, false},
    };
    for (int s = 0; s < 3; ++s) {
        const SegmentCase& e = segments[s];
        expectRect(shape.segmentFrame(s), e.frame, "segment frame");
        expectRect(shape.slopeArea(s), e.slopeArea, "slope area");
        const ExponentialSegment segment = shape.segment(s);
        EXPECT_DOUBLE_EQ(segment.startLevel, e.start) << s;
        EXPECT_DOUBLE_EQ(segment.endLevel, e.end) << s;
        EXPECT_DOUBLE_EQ(segment.slope, e.slope) << s;
        EXPECT_DOUBLE_EQ(segment.thickness, 2.0) << s;
        EXPECT_EQ(shape.isRising(s), e.rising) << s;
        // The curve ends on the segment's breakpoint.
        const QPointF end = segment.points(shape.segmentFrame(s)).back();
        EXPECT_NEAR(end.x(), shape.breakpoint(s + 1).x(), 1e-9) << s;
        EXPECT_NEAR(end.y(), shape.breakpoint(s + 1).y(), 1e-9) << s;
    }
    // The sustain runs from breakpoint 2 at 0.75c to column 2 at 2c, a width of 1.25c, at level
    // 2's value of 0.5.
    expectRect(shape.sustainFrame(), QRectF(0.75 * c, 0, 1.25 * c, g), "sustain");
    EXPECT_DOUBLE_EQ(shape.sustain().level, 0.5);

    // The band spans the selected segment over the control's whole height; an index that names
    // no segment shows the first.
    const std::pair<int, QRectF> bands[] = {{0, {0, -inset, 0.5 * c, 140}},
                                            {1, {0.5 * c, -inset, 0.25 * c, 140}},
                                            {2, {2 * c, -inset, 0.75 * c, 140}},
                                            {3, {0, -inset, 0.5 * c, 140}},
                                            {-1, {0, -inset, 0.5 * c, 140}}};
    // The band starts at −inset and is 140 tall, so it covers the control's full height rather
    // than just the graph.
    for (const auto& [index, band] : bands) expectRect(shape.bandRect(index), band, "band");
    EXPECT_DOUBLE_EQ(shape.dashLineWidth(), 1.0);
    EXPECT_DOUBLE_EQ(shape.dashLength(), 1.0);
    EXPECT_DOUBLE_EQ(shape.dashGap(), 2.0);
}

TEST(EnvelopeControlGeometryTest, FullFirstSegmentsLeaveNoSustainAndFlatSegmentsFall) {
    // Times of 1 fill columns 0 and 1, so breakpoint 2 reaches 2c and the sustain has no width.
    // With every level 0.3, including the start taken from the last level, all three segments are
    // flat.
    const EnvelopeControlGeometry full({{1, 1, 0}, {0.3, 0.3, 0.3}, {0.5, 0.5, 0.5}}, measures());
    EXPECT_DOUBLE_EQ(full.sustainFrame().width(), 0.0);
    EXPECT_DOUBLE_EQ(full.sustainFrame().left(), 2 * c);
    EXPECT_DOUBLE_EQ(full.breakpoint(2).x(), 2 * c);
    // The last segment's time of 0 puts its end on the column's edge, right under its start.
    EXPECT_DOUBLE_EQ(full.breakpoint(3).x(), 2 * c);
    EXPECT_DOUBLE_EQ(full.slopeArea(2).width(), 0.0);
    for (int s = 0; s < 3; ++s) EXPECT_FALSE(full.isRising(s)) << s;
}

TEST(EnvelopeControlGeometryTest, APressStartsTheTopmostGestureUnderIt) {
    const EnvelopeControlGeometry shape(shapedValues(), measures());
    struct Case {
        QPointF graphPoint;
        std::optional<Hit> hit;
        const char* what;
    };
    const Case cases[] = {
        {{0, g}, Hit{Hit::Kind::breakpoint, 0}, "start point"},
        {{-8, g + 8}, Hit{Hit::Kind::breakpoint, 0}, "outside the control, in its touch square"},
        {{0.5 * c, 0}, Hit{Hit::Kind::breakpoint, 1}, "end of segment 0"},
        {{0.5 * c - 20, 10}, Hit{Hit::Kind::breakpoint, 1}, "a handle before the slope area"},
        {{0.75 * c + 21, 0.5 * g - 21}, Hit{Hit::Kind::breakpoint, 2}, "corner of a square"},
        {{2.75 * c, g}, Hit{Hit::Kind::breakpoint, 3}, "end of the last segment"},
        {{0.25 * c, 0.5 * g}, Hit{Hit::Kind::slope, 0}, "inside segment 0"},
        {{0.62 * c, g - 10}, Hit{Hit::Kind::slope, 1}, "inside segment 1"},
        {{2.3 * c, 10}, Hit{Hit::Kind::slope, 2}, "inside segment 2"},
        {{1.5 * c, 0.5 * g}, std::nullopt, "over the sustain line"},
        {{2.9 * c, 10}, std::nullopt, "after the last segment"},
        {{0.25 * c, -6}, std::nullopt, "above the graph area"},
    };
    // hitAt takes control coordinates, so each graph point goes through toControl. The cases show
    // that a breakpoint's square wins over a slope area. For example, 0.5c − 20 lies in segment
    // 0's slope area but within handle 1's 22 half-width. The point at −6 lies above every slope
    // area and outside every square.
    for (const Case& e : cases)
        EXPECT_EQ(shape.hitAt(shape.toControl(e.graphPoint)), e.hit) << e.what;
}

/// An envelope control over nine numeric parameters of range 0...1 (value = position).
class EnvelopeControlTest : public ::testing::Test {
protected:
    EnvelopeControlTest() {
        for (std::size_t i = 0; i < 9; ++i) {
            // Each parameter runs 0 to 1 with address i + 1. Slot i is type i / 3 and index i % 3,
            // matching slot().
            parameters[i] = makeNumericParameter(ParameterUnit::percent, 0.0f, 1.0f, 0.0f, i + 1,
                                                 QStringLiteral("P%1").arg(i));
            models[i].setParameter(parameters[i]);
            control.setParameter({static_cast<Type>(i / 3), static_cast<int>(i % 3)}, &models[i]);
        }
        set({0.5, 0.25, 0.75}, {1.0, 0.5, 0.0}, {0.5, 0.2, 0.8});
    }

    static std::size_t slot(Type type, int index) {
        return static_cast<std::size_t>(type) * 3 + static_cast<std::size_t>(index);
    }
    std::shared_ptr<AUParameter> parameter(Type type, int index) {
        return parameters[slot(type, index)];
    }
    double valueOf(Type type, int index) { return parameter(type, index)->value(); }
    void set(std::array<double, 3> time, std::array<double, 3> level, std::array<double, 3> slope) {
        for (int i = 0; i < 3; ++i) {
            const auto s = static_cast<std::size_t>(i);
            parameter(Type::time, i)->setValue(static_cast<AUValue>(time[s]));
            parameter(Type::level, i)->setValue(static_cast<AUValue>(level[s]));
            parameter(Type::slope, i)->setValue(static_cast<AUValue>(slope[s]));
        }
        // Calls queued by the value changes are run, so the control sees the new values before a
        // test acts.
        runQueuedCalls();
    }
    /// Control coordinates of a graph point.
    static QPointF at(QPointF graphPoint) { return graphPoint + QPointF(inset, inset); }
    /// A press at `from` (control coordinates), moves by each translation, the release at the
    /// last.
    void drag(QPointF from, std::initializer_list<QPointF> translations) {
        // An ASSERT inside a void helper returns only from the helper, not from the test.
        ASSERT_TRUE(control.press(from.x(), from.y()));
        // Starts at (0, 0), so an empty translation list releases at the press point.
        QPointF last;
        for (QPointF t : translations) {
            control.move(from.x() + t.x(), from.y() + t.y());
            last = t;
        }
        control.release(from.x() + last.x(), from.y() + last.y());
    }
    /// Every parameter's writes, by slot, recorded from now on.
    std::array<std::unique_ptr<WriteRecorder>, 9> record() {
        std::array<std::unique_ptr<WriteRecorder>, 9> recorders;
        for (std::size_t i = 0; i < 9; ++i)
            recorders[i] = std::make_unique<WriteRecorder>(parameters[i]);
        return recorders;
    }

    std::array<std::shared_ptr<AUParameter>, 9> parameters;
    std::array<AUParameterViewModel, 9> models;
    EnvelopeControl control;
};

TEST_F(EnvelopeControlTest, ABreakpointDragShorterThanItsDeadZoneSendsNothing) {
    const auto writes = record();
    const QPointF handle = at({0.75 * c, 0.5 * g}); // end of segment 1
    // Every translation stays within 7 of the press point, while the lock cases below begin at
    // 7.07 or more.
    drag(handle, {{4, 5}, {-7, 0}, {0, 7}, {4, -5}});
    for (std::size_t i = 0; i < 9; ++i) EXPECT_TRUE(writes[i]->writes.empty()) << i;
    EXPECT_EQ(control.activeHandleIndex(), 0) << "a tap selects nothing";
    EXPECT_FALSE(control.isDragging());
}

TEST_F(EnvelopeControlTest, ABreakpointDragLocksToOneAxisAndMovesFromItsValueAtTheLock) {
    struct Case {
        QPointF lock;  // the first translation past the dead zone
        QPointF later; // a later one
        Type type;
        double expected; // the value at the later translation
    };
    // The axis with the larger move wins, and a tie goes to time. After the lock, the value moves
    // from its value at the lock by the further x move / c, or by minus the further y move / g.
    // For example, 0.1c to the right of the lock adds 0.1 to 0.25, and 0.25g up adds 0.25 to 0.5.
    // Values are clamped to 0…1.
    const Case cases[] = {
        // At exactly 45 degrees the time wins; right lengthens by the column.
        {{5, 5}, {5 + 0.1 * c, 40}, Type::time, 0.25 + 0.1},
        {{-5, -5}, {-5 - 0.2 * c, 0}, Type::time, 0.25 - 0.2},
        {{1, -8}, {30, -8 - 0.25 * g}, Type::level, 0.5 + 0.25},
        {{0, 7.1}, {0, 7.1 + 0.1 * g}, Type::level, 0.5 - 0.1},
        // However far the finger goes, the value stays within 0...1.
        {{8, 0}, {900, 0}, Type::time, 1.0},
        {{-8, 0}, {-900, 0}, Type::time, 0.0},
        {{0, -8}, {0, -900}, Type::level, 1.0},
        {{0, 8}, {0, 900}, Type::level, 0.0},
    };
    for (const Case& e : cases) {
        set({0.5, 0.25, 0.75}, {1.0, 0.5, 0.0}, {0.5, 0.2, 0.8});
        // Starting from index 0 makes the lock's selection of segment 1 visible as a change.
        control.setActiveHandleIndex(0);
        const auto writes = record();
        const QPointF handle = at({0.75 * c, 0.5 * g});
        ASSERT_TRUE(control.press(handle.x(), handle.y()));
        control.move(handle.x() + e.lock.x(), handle.y() + e.lock.y());
        EXPECT_EQ(control.activeHandleIndex(), 1) << "the lock selects the segment";
        EXPECT_EQ(control.activeHandleType(), e.type);
        EXPECT_TRUE(control.isHandleTouched(1));
        // Segment 1's fixture values: time 0.25, level 0.5.
        const double start = e.type == Type::time ? 0.25 : 0.5;
        // Locking sends the value it had: no jump.
        const auto& own = writes[slot(e.type, 1)]->writes;
        EXPECT_EQ(own, (std::vector<Write>{touch(AUValue(start)), value(AUValue(start))}));
        control.move(handle.x() + e.later.x(), handle.y() + e.later.y());
        EXPECT_NEAR(valueOf(e.type, 1), e.expected, 1e-6);
        control.release(handle.x() + e.later.x(), handle.y() + e.later.y());
        EXPECT_EQ(own.back().type, AUParameterAutomationEventType::release);
        EXPECT_FALSE(control.isDragging());
        EXPECT_FALSE(control.isHandleTouched(1));
        EXPECT_EQ(control.activeHandleIndex(), 1) << "the segment stays selected";
        // Only the locked parameter receives writes.
        for (std::size_t i = 0; i < 9; ++i)
            if (i != slot(e.type, 1)) {
                EXPECT_TRUE(writes[i]->writes.empty()) << i;
            }
    }
}

TEST_F(EnvelopeControlTest, TheStartPointIsTheLastBreakpointsHandle) {
    const QPointF start = at({0, g});
    ASSERT_TRUE(control.press(start.x(), start.y()));
    // A move of 10 straight up passes the dead zone and locks to level.
    control.move(start.x(), start.y() - 10);
    EXPECT_EQ(control.activeHandleIndex(), 2);
    EXPECT_EQ(control.activeHandleType(), Type::level);
    EXPECT_TRUE(control.isHandleTouched(2)) << "it lights with the last breakpoint";
    // A further 0.5g up raises level 2 from 0 to 0.5.
    control.move(start.x(), start.y() - 10 - 0.5 * g);
    EXPECT_NEAR(valueOf(Type::level, 2), 0.5, 1e-6);
    control.release(start.x(), start.y() - 10 - 0.5 * g);

    // Level 2 is now 0.5, so the start point sits at 0.5g. The drag locks sideways at +10, then
    // goes 0.25c back, which takes time 2 from 0.75 to 0.5.
    drag(at({0, 0.5 * g}), {{10, 0}, {10 - 0.25 * c, 3}});
    EXPECT_NEAR(valueOf(Type::time, 2), 0.5, 1e-6) << "sideways edits Time 3";
    EXPECT_NEAR(valueOf(Type::level, 2), 0.5, 1e-6);
}

TEST_F(EnvelopeControlTest, ASlopeDragBendsTheSegmentWithTheFinger) {
    struct Case {
        QPointF graphPoint;
        int segment;
        double dy;
        double expected;
    };
    // Segment 0 rises (0 → 1): up raises its slope. Segment 1 falls (1 → 0.5) and segment 2
    // falls (0.5 → 0): down raises theirs.
    const Case cases[] = {
        {{0.25 * c, 0.5 * g}, 0, -0.25 * g, 0.75},
        {{0.25 * c, 0.5 * g}, 0, 0.1 * g, 0.4},
        {{0.62 * c, g - 10}, 1, 0.3 * g, 0.5},
        {{2.3 * c, 10}, 2, -0.3 * g, 0.5},
        {{2.3 * c, 10}, 2, 3 * g, 1.0},
        {{2.3 * c, 10}, 2, -3 * g, 0.0},
    };
    for (const Case& e : cases) {
        set({0.5, 0.25, 0.75}, {1.0, 0.5, 0.0}, {0.5, 0.2, 0.8});
        // The press selects the pressed segment whatever index was active before it.
        control.setActiveHandleIndex(1);
        const auto writes = record();
        const QPointF from = at(e.graphPoint);
        const double start = valueOf(Type::slope, e.segment);
        ASSERT_TRUE(control.press(from.x(), from.y()));
        // No dead zone: the touch itself starts it.
        EXPECT_EQ(control.activeHandleIndex(), e.segment);
        EXPECT_EQ(control.activeHandleType(), Type::slope);
        EXPECT_TRUE(control.isSegmentTouched(e.segment));
        const auto& own = writes[slot(Type::slope, e.segment)]->writes;
        ASSERT_FALSE(own.empty());
        EXPECT_EQ(own.front(), touch(AUValue(start)));
        control.move(from.x() + 5, from.y() + e.dy);
        EXPECT_NEAR(valueOf(Type::slope, e.segment), e.expected, 1e-6) << e.segment;
        control.release(from.x() + 5, from.y() + e.dy);
        EXPECT_EQ(own.back().type, AUParameterAutomationEventType::release);
        EXPECT_FALSE(control.isSegmentTouched(e.segment));
        for (std::size_t i = 0; i < 9; ++i)
            if (i != slot(Type::slope, e.segment)) {
                EXPECT_TRUE(writes[i]->writes.empty()) << i;
            }
    }
}

TEST_F(EnvelopeControlTest, AFlatSegmentCountsAsFalling) {
    set({0.5, 0.25, 0.75}, {0.4, 0.5, 0.4}, {0.5, 0.5, 0.5});
    drag(at({0.25 * c, 0.5 * g}), {{0, 0.2 * g}});
    EXPECT_NEAR(valueOf(Type::slope, 0), 0.7, 1e-6);
}

TEST_F(EnvelopeControlTest, ACanceledDragReleasesItsParameter) {
    const auto writes = record();
    const QPointF from = at({0.25 * c, 0.5 * g});
    ASSERT_TRUE(control.press(from.x(), from.y()));
    control.move(from.x(), from.y() - 10);
    // cancel ends the drag and still sends the slope's release.
    control.cancel();
    EXPECT_FALSE(control.isDragging());
    ASSERT_FALSE(writes[slot(Type::slope, 0)]->writes.empty());
    EXPECT_EQ(writes[slot(Type::slope, 0)]->writes.back().type,
              AUParameterAutomationEventType::release);
    // A press over nothing starts nothing and is let through.
    const QPointF sustain = at({1.5 * c, 0.5 * g});
    // false tells the caller the press was not taken, so the move and release that follow change
    // nothing.
    EXPECT_FALSE(control.press(sustain.x(), sustain.y()));
    control.move(sustain.x(), sustain.y() + 40);
    control.release(sustain.x(), sustain.y() + 40);
    EXPECT_FALSE(control.isDragging());
}

TEST_F(EnvelopeControlTest, FollowsItsViewModelsAndOffersTheSelectedSegmentsDials) {
    QSignalSpy changes(&control, &EnvelopeControl::changed);
    // Level 1 sets breakpoint 2, so 0.9 puts it at (1 − 0.9) × g = 0.1g.
    parameter(Type::level, 1)->setValue(0.9f);
    runQueuedCalls();
    EXPECT_GE(changes.count(), 1) << "a dial's change redraws the graph";
    EXPECT_NEAR(control.geometry().breakpoint(2).y(), 0.1 * g, 1e-5);

    QSignalSpy selection(&control, &EnvelopeControl::selectedSegmentParametersChanged);
    const auto dials = [this] {
        std::vector<QObject*> objects;
        for (const QVariant& v : control.selectedSegmentParameters())
            objects.push_back(v.value<QObject*>());
        return objects;
    };
    for (int index = 0; index < 3; ++index) {
        control.setActiveHandleIndex(index);
        EXPECT_EQ(dials(), (std::vector<QObject*>{&models[slot(Type::time, index)],
                                                  &models[slot(Type::level, index)],
                                                  &models[slot(Type::slope, index)]}))
            << index;
    }
    // The active index already starts at 0, so only the moves to 1 and 2 emit the signal.
    EXPECT_EQ(selection.count(), 2);
    control.setActiveHandleIndex(3);
    // Index 3 names no segment, so no dials are offered.
    EXPECT_TRUE(dials().empty());
}

// Every value reads 0 without its view model: the first three breakpoints share the bottom
// left corner, where the topmost (the end of segment 1) takes the touch.
TEST(EnvelopeControlWithoutParametersTest, DragsSelectButChangeNothing) {
    EnvelopeControl control;
    AUParameterViewModel unbound;
    control.setLevel2(&unbound);
    // In control coordinates, the bottom-left corner of the graph is (12, 128). The press lands 3
    // from it, inside the shared squares.
    EXPECT_TRUE(control.press(12 + 3, 128 - 3));
    // Moving up to y 60 passes the dead zone vertically, so it locks to level.
    control.move(15, 60);
    EXPECT_EQ(control.activeHandleIndex(), 1);
    EXPECT_EQ(control.activeHandleType(), EnvelopeControl::Handle::Type::level);
    control.release(15, 60);
    EXPECT_FALSE(control.isDragging());
    // The model passed to setLevel2 has no parameter: its value stays 0 and it reports no update
    // from the UI.
    EXPECT_EQ(unbound.value(), 0.0);
    EXPECT_FALSE(unbound.isUpdatingViaUI());
}

} // namespace
} // namespace vemo::test
