/*
 * Tests the pad gesture, which moves an X and a Y view model from one drag. Travel across the
 * pad's width and up its height each cover the full range, measured from the values at the press
 * and clamped at the edges. The fixture binds both view models to numeric parameters, sizes the
 * pad 200 by 100, and gives it a manual clock and a tap counter so that a quick second tap resets
 * both values to their defaults. The handle's drawn position is inset by half the handle at each
 * edge.
 */
#include "VemoLibrary/controls/XYGesture.h"
#include "tests/controls/ControlsTestSupport.h"

namespace vemo::test {
namespace {

/// A 200 by 100 pad at u = 16 over two numeric parameters at (0.5, 0.5) with defaults 0.2
/// and 0.7.
class XYGestureTest : public ::testing::Test {
protected:
    XYGestureTest() {
        xParameter->setValue(0.5f);
        yParameter->setValue(0.5f);
        x.setParameter(xParameter);
        y.setParameter(yParameter);
        pad.setXParameter(&x);
        pad.setYParameter(&y);
        pad.setWidth(200);
        pad.setHeight(100);
        pad.setClock(clock.clock());
        // The double-tap test's second tap comes 100 clock units after the first, within this
        // interval, and at the same point, within the slop.
        pad.tapCounter().setInterval(400);
        pad.tapCounter().setSlop(5);
    }

    std::shared_ptr<AUParameter> xParameter =
        makeNumericParameter(ParameterUnit::decimal, 0.0f, 1.0f, 0.2f, 1, "X");
    std::shared_ptr<AUParameter> yParameter =
        makeNumericParameter(ParameterUnit::decimal, 0.0f, 1.0f, 0.7f, 2, "Y");
    AUParameterViewModel x;
    AUParameterViewModel y;
    XYGesture pad;
    ManualClock clock;
};

TEST_F(XYGestureTest, DragsBothValuesOverTheWholePad) {
    WriteRecorder xWrites(xParameter);
    WriteRecorder yWrites(yParameter);
    pad.press(100, 50);
    EXPECT_TRUE(pad.isHandleTouched());
    // 50 points right is a quarter of 200, so x goes from 0.5 to 0.75. 25 points down is a quarter
    // of 100 the other way, so y falls to 0.25.
    pad.move(150, 75);
    EXPECT_DOUBLE_EQ(x.value(), 0.75);
    EXPECT_DOUBLE_EQ(y.value(), 0.25);
    pad.release(150, 75);
    EXPECT_FALSE(pad.isHandleTouched());
    EXPECT_EQ(xWrites.writes,
              (std::vector<Write>{touch(0.5f), value(0.5f), value(0.75f), release(0.75f)}));
    EXPECT_EQ(yWrites.writes,
              (std::vector<Write>{touch(0.5f), value(0.5f), value(0.25f), release(0.25f)}));
}

TEST_F(XYGestureTest, PinsAtTheEdgesAndMovesFromTheStartValues) {
    pad.press(100, 50);
    pad.move(400, -200);
    EXPECT_EQ(x.value(), 1.0);
    EXPECT_EQ(y.value(), 1.0);
    // Offsets are taken from the press point and the start values, not from the clamped ones, so
    // 20 points right gives 0.5 + 0.1.
    pad.move(120, 50);
    EXPECT_FLOAT_EQ(x.value(), 0.6f);
    EXPECT_FLOAT_EQ(y.value(), 0.5f);
    pad.release(120, 50);
}

TEST_F(XYGestureTest, ADoubleTapResetsBothToTheirDefaults) {
    for (int i = 0; i < 2; ++i) {
        pad.press(10, 10);
        pad.release(10, 10);
        clock.advance(100);
    }
    // The defaults are checked only after the queued calls have run.
    runQueuedCalls();
    EXPECT_FLOAT_EQ(x.value(), 0.2f);
    EXPECT_FLOAT_EQ(y.value(), 0.7f);
}

TEST_F(XYGestureTest, PlacesTheHandleHalfAHandleInsideTheEdges) {
    // n = 24: the centre travels 176 across and 76 down.
    EXPECT_DOUBLE_EQ(pad.lineX(), 12 + 0.5 * 176);
    EXPECT_DOUBLE_EQ(pad.lineY(), 12 + 0.5 * 76);
    pad.press(0, 0);
    // Dragging far up and left pins x at 0 and y at 1, which puts both handle coordinates at the
    // 12-point inset.
    pad.move(-1000, -1000);
    pad.release(-1000, -1000);
    EXPECT_EQ(pad.lineX(), 12.0);
    EXPECT_EQ(pad.lineY(), 12.0); // a value of 1 on the vertical axis
}

TEST(XYGesture, SkipsAnUnboundViewModel) {
    const auto parameter = makeNumericParameter(ParameterUnit::decimal, 0.0f, 1.0f, 0.0f);
    AUParameterViewModel bound;
    bound.setParameter(parameter);
    AUParameterViewModel unbound;
    XYGesture pad;
    pad.setXParameter(&bound);
    pad.setYParameter(&unbound);
    pad.setWidth(100);
    pad.setHeight(100);
    pad.press(0, 0);
    // The unbound view model is left out of the touch, while the bound one still follows the drag:
    // 50 of 100 points gives 0.5.
    EXPECT_FALSE(unbound.isUpdatingViaUI());
    pad.move(50, 0);
    pad.release(50, 0);
    EXPECT_DOUBLE_EQ(bound.value(), 0.5);
    EXPECT_EQ(unbound.value(), 0.0);
}

} // namespace
} // namespace vemo::test
