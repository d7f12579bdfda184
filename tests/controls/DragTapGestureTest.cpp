// The routing every drag-and-tap control shares: what a press, move, release and cancel become
// (changes, an end, taps) and in which order, whatever the control does with them.

#include "VemoLibrary/controls/DragTapGesture.h"
#include "tests/controls/ControlsTestSupport.h"

#include <string>
#include <vector>

namespace vemo::test {
namespace {

/// Writes down every hook the routing calls: "change x,y", "end", "tap 2", "tap 3".
class RecordingGesture : public DragTapGesture {
public:
    std::vector<std::string> calls;

private:
    void dragChanged(QPointF t) override {
        calls.push_back("change " + std::to_string(int(t.x())) + "," + std::to_string(int(t.y())));
    }
    void dragEnded() override { calls.push_back("end"); }
    void doubleTap() override { calls.push_back("tap 2"); }
    void tripleTap() override { calls.push_back("tap 3"); }
};

using Calls = std::vector<std::string>;

class DragTapGestureTest : public ::testing::Test {
protected:
    DragTapGestureTest() {
        gesture.setClock(clock.clock());
        gesture.tapCounter().setInterval(400);
        gesture.tapCounter().setSlop(5);
    }
    void tap(double x, double y) {
        gesture.press(x, y);
        gesture.release(x, y);
        clock.advance(100);
    }

    RecordingGesture gesture;
    ManualClock clock;
};

TEST_F(DragTapGestureTest, ADragChangesWithTheTranslationSinceThePressThenEnds) {
    gesture.press(10, 20);
    gesture.move(10, 20); // where the finger already is: no change
    gesture.move(15, 18);
    gesture.move(40, 60);
    gesture.release(40, 60); // where the last move ended: no change
    EXPECT_EQ(gesture.calls, (Calls{"change 0,0", "change 5,-2", "change 30,40", "end"}));
}

TEST_F(DragTapGestureTest, AReleaseElsewhereIsTheDragsLastChangeBeforeItsEnd) {
    gesture.press(0, 0);
    gesture.release(50, 0);
    EXPECT_EQ(gesture.calls, (Calls{"change 0,0", "change 50,0", "end"}));
}

TEST_F(DragTapGestureTest, TapsAreDragsOfNoMovementCountedAfterTheirEnd) {
    tap(100, 100);
    tap(101, 100);
    tap(100, 102);
    EXPECT_EQ(gesture.calls, (Calls{"change 0,0", "end", "change 0,0", "end", "tap 2", "change 0,0",
                                    "end", "tap 3"}));
}

TEST_F(DragTapGestureTest, ACancelEndsTheDragAndCountsAsNoTap) {
    tap(100, 100);
    gesture.press(100, 100);
    gesture.cancel();
    gesture.cancel(); // nothing left to end
    tap(100, 100);    // a new series: the cancelled touch broke the old one
    EXPECT_EQ(gesture.calls,
              (Calls{"change 0,0", "end", "change 0,0", "end", "change 0,0", "end"}));
}

TEST_F(DragTapGestureTest, APressDuringADragEndsItFirst) {
    gesture.press(0, 0);
    gesture.move(10, 0);
    gesture.press(50, 50); // a second press without a release (a lost release event)
    gesture.move(60, 50);
    gesture.release(60, 50);
    EXPECT_EQ(gesture.calls,
              (Calls{"change 0,0", "change 10,0", "end", "change 0,0", "change 10,0", "end"}));
}

TEST_F(DragTapGestureTest, MovesAndReleasesWithoutAPressDoNothing) {
    gesture.move(10, 10);
    gesture.release(10, 10);
    gesture.cancel();
    EXPECT_TRUE(gesture.calls.empty());
}

} // namespace
} // namespace vemo::test
