/*
 * Tests how ParameterGesture turns drags and taps into gesture events on a recording view model.
 * Drags send began, changed with a position, and ended; travel depends on the control's type and
 * slider length and slows when the finger strays to the positive side. Taps are counted by the
 * fake clock: two schedule a reset through the manual delayed call, three open text input instead.
 * The production delayed call and the writes of a tap on a real parameter are checked at the end.
 */
#include "VemoLibrary/controls/ParameterGesture.h"
#include "tests/controls/ControlsTestSupport.h"

#include <QTimer>

namespace vemo::test {
namespace {

/// A gesture at u = 16 over a recording view model, with time and the reset's delay in the
/// test's hands.
class ParameterGestureTest : public ::testing::Test {
protected:
    // Time and the reset's delay are in the test's hands, with taps counting within 400 ms and 5
    // points.
    ParameterGestureTest() {
        gesture.setParameter(&model);
        gesture.setClock(clock.clock());
        gesture.setDelayedCall(delayed.delayedCall());
        gesture.tapCounter().setInterval(400);
        gesture.tapCounter().setSlop(5.0);
    }

    /// Drags from (0, 0) through the given points and lifts the finger at the last.
    void drag(std::initializer_list<QPointF> points) {
        gesture.press(0.0, 0.0);
        QPointF last;
        for (const QPointF p : points) {
            gesture.move(p.x(), p.y());
            last = p;
        }
        gesture.release(last.x(), last.y());
    }
    void tap() {
        gesture.press(10.0, 10.0);
        gesture.release(10.0, 10.0);
        clock.advance(100);
    }
    // Returns the newest changed position, or −1 when no change was sent.
    double lastPosition() const {
        for (auto it = model.gestures.rbegin(); it != model.gestures.rend(); ++it)
            if (it->kind == ParameterGestureEvent::Kind::changed) return it->position;
        return -1.0;
    }

    RecordingViewModel model;
    ParameterGesture gesture;
    ManualClock clock;
    ManualDelayedCalls delayed;
};

TEST_F(ParameterGestureTest, TravelsOverTheTrackLessTheHandleOrTenUnits) {
    struct Case {
        const char* type;
        double sliderLength;
        double start;
        QPointF to;
        double expected;
    };
    // A 160 point horizontal slider covers the range in 136 points, so 68 is half of it; dials
    // cover it in 160 points upward, so smallDial loses 40 / 160 = 0.25 going down; horizontalDial
    // moved 80 right stays at 0.
    const Case cases[] = {
        {"horizontal", 160, 0.0, {136, 0}, 1.0},    {"horizontal", 160, 1.0, {-136, 0}, 0.0},
        {"horizontal", 160, 0.0, {68, 0}, 0.5},     {"horizontal", 0, 0.0, {68, 0}, 0.5},
        {"vertical", 160, 0.0, {0, -136}, 1.0},     {"vertical", 160, 1.0, {0, 68}, 0.5},
        {"dial", 0, 0.0, {0, -160}, 1.0},           {"smallDial", 0, 0.5, {0, 40}, 0.25},
        {"topAttachedDial", 0, 0.0, {0, -80}, 0.5}, {"horizontalDial", 0, 0.0, {80, 0}, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " to " + std::to_string(c.to.x()) + "," +
                     std::to_string(c.to.y()));
        gesture.setTypeName(c.type);
        gesture.setSliderLength(c.sliderLength);
        model.setPosition(c.start);
        drag({c.to});
        EXPECT_NEAR(lastPosition(), c.expected, 1e-12);
    }
}

TEST_F(ParameterGestureTest, SlowsDownWithTheFingerAcrossOnThePositiveSideOnly) {
    struct Case {
        const char* type;
        QPointF across;
        QPointF along;
        double expected;
    };
    // Each drag first moves across, then along by half the travel.
    const Case cases[] = {
        {"horizontal", {0, 96}, {68, 96}, 0.25},      // 6 u below: half the rate
        {"horizontal", {0, 144}, {68, 144}, 0.5 / 3}, // 9 u below: a third
        {"horizontal", {0, -96}, {68, -96}, 0.5},     // above: normal
        {"horizontal", {0, 40}, {68, 40}, 0.5},       // within 3 u: normal
        {"vertical", {96, 0}, {96, -68}, 0.25},       // right of a vertical slider
        {"dial", {96, 0}, {96, -80}, 0.25},           // right of a dial
        {"dial", {-96, 0}, {-96, -80}, 0.5},          // left: normal
    };
    gesture.setSliderLength(160);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        gesture.setTypeName(c.type);
        model.setPosition(0.0);
        drag({c.across, c.along});
        EXPECT_NEAR(lastPosition(), c.expected, 1e-12);
    }
}

TEST_F(ParameterGestureTest, KeepsTheOvershootBeyondAnEnd) {
    gesture.setTypeName("dial");
    model.setPosition(0.5);
    gesture.press(0, 0);
    // 0.5 + 160 / 160 = 1.5 is kept although the position shown clamps at 1.0.
    gesture.move(0, -160); // 1.5 accumulated
    EXPECT_EQ(lastPosition(), 1.0);
    // 80 points back leaves 1.0 accumulated, still at the end; 40 more gives 0.75.
    gesture.move(0, -80); // back by 0.5: still 1.0 while the overshoot is undone
    EXPECT_EQ(lastPosition(), 1.0);
    gesture.move(0, -40);
    EXPECT_DOUBLE_EQ(lastPosition(), 0.75);
    EXPECT_DOUBLE_EQ(gesture.gestureValue(), 0.75);
    gesture.release(0, -40);
}

TEST_F(ParameterGestureTest, ATapSendsTheUnchangedPositionAndResetsNothing) {
    gesture.setTypeName("smallDial");
    model.setPosition(0.3);
    tap();
    // A tap still sends a full gesture, with changed carrying the unchanged 0.3.
    EXPECT_EQ(model.gestures,
              (std::vector<ParameterGestureEvent>{ParameterGestureEvent::began(),
                                                  ParameterGestureEvent::changed(0.3),
                                                  ParameterGestureEvent::ended()}));
    // No reset is scheduled for a single tap, so running the delayed calls does nothing.
    delayed.runAll();
    EXPECT_EQ(model.resets, 0);
    EXPECT_TRUE(delayed.pending.empty());
}

TEST_F(ParameterGestureTest, ADoubleTapResetsAfterTwoHundredMilliseconds) {
    tap();
    tap();
    ASSERT_EQ(delayed.pending.size(), 1u);
    // The second tap 100 ms later schedules one reset 200 ms out; it runs only when the delayed
    // calls do.
    EXPECT_EQ(delayed.pending[0].milliseconds, 200);
    EXPECT_EQ(model.resets, 0);
    delayed.runAll();
    EXPECT_EQ(model.resets, 1);
    EXPECT_FALSE(model.isInTextInputMode());
}

TEST_F(ParameterGestureTest, ATripleTapOpensTextInputInsteadOfTheReset) {
    tap();
    tap();
    tap();
    // The third tap comes before the pending reset runs, opens text input and leaves that reset
    // without effect.
    EXPECT_TRUE(model.isInTextInputMode());
    delayed.runAll();
    EXPECT_EQ(model.resets, 0);
}

TEST_F(ParameterGestureTest, ALateTripleTapDoesNotSwallowTheNextReset) {
    tap();
    tap();
    // Here the reset has already run, so the later third tap only opens text input.
    delayed.runAll(); // the reset ran before the third tap came
    tap();
    EXPECT_TRUE(model.isInTextInputMode());
    EXPECT_EQ(model.resets, 1);

    // 1000 ms later the tap count starts anew, and the next double tap resets again.
    clock.advance(1000); // a new double tap
    tap();
    tap();
    delayed.runAll();
    EXPECT_EQ(model.resets, 2);
}

TEST_F(ParameterGestureTest, TapsTooSlowOrTooFarApartAreSingleTaps) {
    tap();
    // The presses are then 500 ms apart, beyond the 400 ms interval.
    clock.advance(400); // 500 ms between the presses
    tap();
    gesture.press(30, 10); // near in time, 20 points away
    gesture.release(30, 10);
    gesture.press(10, 10);
    // The 20 point move makes this press a drag, which does not count as a tap.
    gesture.move(30, 10); // a drag, not a tap
    gesture.release(30, 10);
    EXPECT_TRUE(delayed.pending.empty());
}

TEST_F(ParameterGestureTest, ACancelEndsTheDragAndCountsAsNoTap) {
    tap();
    gesture.press(10, 10);
    // A cancel sends ended and stops the drag, so the following tap is not counted with the
    // earlier one.
    gesture.cancel();
    EXPECT_EQ(model.gestures.back(), ParameterGestureEvent::ended());
    EXPECT_FALSE(gesture.isDragging());
    tap();
    EXPECT_TRUE(delayed.pending.empty());
}

TEST_F(ParameterGestureTest, APendingResetDiesWithTheGesture) {
    // This gesture keeps the default tap counter and a clock that never advances, so its two
    // presses come at the same time and place.
    auto* control = new ParameterGesture;
    control->setParameter(&model);
    control->setClock(clock.clock());
    control->setDelayedCall(delayed.delayedCall());
    for (int i = 0; i < 2; ++i) {
        control->press(0, 0);
        control->release(0, 0);
    }
    // The gesture is deleted while its reset is still pending, and running the delayed calls
    // afterwards must not reset.
    delete control;
    delayed.runAll();
    EXPECT_EQ(model.resets, 0);
}

TEST(DelayedCall, TheProductionTimerDiesWithItsContext) {
    int runs = 0;
    auto* context = new QObject;
    // The first call's context is deleted before queued calls run, so only the second one adds to
    // runs, giving 10.
    singleShotDelayedCall()(0, context, [&] { ++runs; });
    delete context;
    QObject alive;
    singleShotDelayedCall()(0, &alive, [&] { runs += 10; });
    runQueuedCalls();
    EXPECT_EQ(runs, 10);
}

TEST(ParameterGesture, ATapOnAParameterWritesTouchTheValueAndRelease) {
    const auto parameter = makeNumericParameter(ParameterUnit::decimal, 0.0f, 1.0f, 0.4f);
    AUParameterViewModel viewModel;
    viewModel.setParameter(parameter);
    WriteRecorder recorder(parameter);
    ParameterGesture gesture;
    gesture.setParameter(&viewModel);
    // Without a clock or delayed call set, a tap on a real parameter writes touch, the unchanged
    // 0.4 and release.
    gesture.press(5, 5);
    gesture.release(5, 5);
    EXPECT_EQ(recorder.writes, (std::vector<Write>{touch(0.4f), value(0.4f), release(0.4f)}));
}

} // namespace
} // namespace vemo::test
