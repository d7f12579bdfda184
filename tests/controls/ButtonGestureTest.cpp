/*
 * Checks VemoButtonGesture and VemoPushButtonGesture by calling press, move, release and cancel
 * directly and counting their signals with QSignalSpy. ButtonSpies groups the begun, ended and
 * canceled spies so that each case compares one three-count array. The plain gesture's cases cover
 * the half opacity while touched, the circle that decides whether a release ends or cancels, and
 * the order in which curve and opacity are announced. The push variant's cases cover a revert
 * rectangle grown by 22 points on each side, and a revert signal at each crossing of its edge.
 */
#include "VemoLibrary/controls/VemoButtonGesture.h"
#include "VemoLibrary/controls/VemoPushButtonGesture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace vemo {
namespace {

/// Counts what a button reports.
struct ButtonSpies {
    // The spies connect when built, so only signals emitted after construction are counted; build
    // one before the first press.
    explicit ButtonSpies(VemoButtonGesture& button)
        : begun(&button, &VemoButtonGesture::begun), ended(&button, &VemoButtonGesture::ended),
          canceled(&button, &VemoButtonGesture::canceled) {}
    // Ordered begun, ended, canceled, which is the order of every expected array below.
    std::array<qsizetype, 3> counts() const {
        return {begun.count(), ended.count(), canceled.count()};
    }
    QSignalSpy begun;
    QSignalSpy ended;
    QSignalSpy canceled;
};

TEST(VemoButtonGesture, ATapBeginsAndEndsAndDimsMeanwhile) {
    VemoButtonGesture button;
    ButtonSpies spies(button);
    // A press marks the button touched and halves its opacity before any release.
    button.press(10, 10);
    EXPECT_TRUE(button.isTouched());
    EXPECT_EQ(button.opacity(), 0.5);
    button.release(10, 10);
    EXPECT_EQ(spies.counts(), (std::array<qsizetype, 3>{1, 1, 0}));
    EXPECT_EQ(button.opacity(), 1.0);
    // After the release the gesture is over, so hasBegun is false again.
    EXPECT_FALSE(button.hasBegun());
}

TEST(VemoButtonGesture, CountsOnlyTheInsideOfTheCircleAsTouched) {
    struct Case {
        const char* name;
        std::vector<QPointF> path; // after the press at (0, 0); the last is the release
        std::array<qsizetype, 3> counts;
    };
    // Distances are from the press at the origin: 66 squared plus 66 squared is 8712, which the
    // first case shows counts as outside, while 65.9 and 66 give 8698.81, inside.
    const Case cases[] = {
        {"exactly 8712 is outside", {{66, 66}}, {1, 0, 1}},
        {"just inside", {{65.9, 66}}, {1, 1, 0}},
        {"out and back", {{200, 0}, {10, 0}}, {1, 1, 0}},
        {"out and released", {{10, 0}, {0, 120}}, {1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VemoButtonGesture button;
        ButtonSpies spies(button);
        button.press(0, 0);
        // Every path point but the last is a move; with a path of one point nothing is moved.
        for (std::size_t i = 0; i + 1 < c.path.size(); ++i)
            button.move(c.path[i].x(), c.path[i].y());
        // Only where the release lands decides between ended and canceled, as the out-and-back
        // case shows.
        button.release(c.path.back().x(), c.path.back().y());
        EXPECT_EQ(spies.counts(), c.counts);
    }
}

TEST(VemoButtonGesture, ACancelEndsLikeAReleaseOutside) {
    VemoButtonGesture button;
    ButtonSpies spies(button);
    button.press(0, 0);
    // A cancel while touched counts like a release outside: one canceled and no ended.
    button.cancel();
    EXPECT_EQ(spies.counts(), (std::array<qsizetype, 3>{1, 0, 1}));
    EXPECT_FALSE(button.isTouched());
    button.cancel(); // nothing in progress
    // The counts are unchanged, so a cancel with nothing in progress emits nothing.
    EXPECT_EQ(spies.counts(), (std::array<qsizetype, 3>{1, 0, 1}));
}

TEST(VemoButtonGesture, AnimatesTheDimmingWithTheTouchAndTheReturnWithItsRelease) {
    VemoButtonGesture button;
    // Before any touch the current curve is the release one.
    EXPECT_EQ(button.opacityAnimation(), Animation::controlRelease());
    // The curve is announced before the opacity, so an animation of the change reads the new one.
    std::vector<std::pair<double, AnimationCurve>> changes;
    // Reading both values inside the opacity handler records which curve was already announced
    // when the opacity changed.
    QObject::connect(&button, &VemoButtonGesture::opacityChanged,
                     [&] { changes.emplace_back(button.opacity(), button.opacityAnimation()); });
    int curveNotices = 0;
    QObject::connect(&button, &VemoButtonGesture::opacityAnimationChanged, [&] { ++curveNotices; });
    button.press(0, 0);
    // Leaving the circle restores full opacity with the release curve, and coming back dims again
    // with the touch curve, so one touch gives four changes.
    button.move(0, 100); // out of the circle
    button.move(0, 0);
    button.release(0, 0);
    const std::vector<std::pair<double, AnimationCurve>> expected{
        {0.5, Animation::controlTouch()},
        {1.0, Animation::controlRelease()},
        {0.5, Animation::controlTouch()},
        {1.0, Animation::controlRelease()}};
    EXPECT_EQ(changes, expected);
    // Each of the four opacity changes comes with its own curve notice.
    EXPECT_EQ(curveNotices, 4);

    const AnimationCurve slow = AnimationCurve::easeIn(2.0);
    // No touch is in progress, so the release curve set here is current at once.
    button.setReleaseAnimation(slow);
    EXPECT_EQ(button.opacityAnimation(), slow);
}

TEST(VemoPushButtonGesture, RevertsAtEachCrossingOfTheGrownFrame) {
    VemoPushButtonGesture button; // size 0: the revert rectangle is 44 by 44 around the origin
    QSignalSpy pushed(&button, &VemoPushButtonGesture::pushed);
    QSignalSpy reverted(&button, &VemoPushButtonGesture::reverted);
    QSignalSpy released(&button, &VemoPushButtonGesture::released);

    button.press(0, 0);
    EXPECT_TRUE(button.isPushed());
    EXPECT_EQ(button.opacity(), 0.5);
    button.move(-22, 21.9); // the minimum edges belong to the rectangle
    EXPECT_EQ(reverted.count(), 0);
    // An x of 22 is on the maximum edge, which lies outside, so this crossing reverts once.
    button.move(22, 0); // the maximum edges do not
    EXPECT_EQ(reverted.count(), 1);
    EXPECT_TRUE(button.hasReachedRevertZone());
    // Unlike leaving the plain button's circle, the revert zone keeps the half opacity.
    EXPECT_EQ(button.opacity(), 0.5);
    // Moving while staying outside emits no further revert.
    button.move(40, 40);
    EXPECT_EQ(reverted.count(), 1);
    // Coming back inside is a second crossing and counts again.
    button.move(0, 0);
    EXPECT_EQ(reverted.count(), 2);
    button.release(0, 0);
    EXPECT_EQ(pushed.count(), 1);
    EXPECT_EQ(released.count(), 1);
    EXPECT_EQ(button.opacity(), 1.0);

    button.press(5, 5);
    button.move(100, 0);
    button.cancel(); // released in the revert zone
    // A cancel in the revert zone still counts one push and one release, and afterwards the revert
    // zone is no longer reached.
    EXPECT_EQ(pushed.count(), 2);
    EXPECT_EQ(released.count(), 2);
    EXPECT_FALSE(button.hasReachedRevertZone());
}

TEST(VemoPushButtonGesture, GrowsItsFrameByTwentyTwoPoints) {
    VemoPushButtonGesture button;
    button.setWidth(100);
    button.setHeight(40);
    // The frame grows by 22 on every side: 100 + 2 × 22 = 144 wide, 40 + 2 × 22 = 84 high, with
    // its origin at (-22, -22).
    EXPECT_EQ(button.revertRect(), QRectF(-22, -22, 144, 84));
}

} // namespace
} // namespace vemo
