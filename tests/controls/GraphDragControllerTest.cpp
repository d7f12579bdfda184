// The drag and double tap every interactive graph shares: the dead zone, the axis lock, the
// value moved by the translation since the press over each axis's travel, and the reset.

#include "VemoLibrary/controls/GraphDragController.h"
#include "tests/controls/ControlsTestSupport.h"

namespace vemo::test {
namespace {

using Mode = GraphDragController::DragMode;

/// A graph at u = 16 over two numeric parameters with defaults 0.25 and 0.75.
class GraphDragControllerTest : public ::testing::Test {
protected:
    GraphDragControllerTest() {
        h.setParameter(hParameter);
        v.setParameter(vParameter);
        graph.setHorizontalParameter(&h);
        graph.setVerticalParameter(&v);
        graph.setHorizontalTravel(160);
        graph.setVerticalTravel(160);
        graph.setClock(clock.clock());
        graph.tapCounter().setInterval(400);
        graph.tapCounter().setSlop(5);
    }

    void set(double horizontal, double vertical) {
        hParameter->setValue(static_cast<AUValue>(horizontal));
        vParameter->setValue(static_cast<AUValue>(vertical));
        runQueuedCalls();
    }
    /// A press at (100, 100), moves through each translation, and the release at the last.
    void drag(std::initializer_list<QPointF> translations) {
        graph.press(100, 100);
        QPointF last;
        for (QPointF t : translations) graph.move(100 + t.x(), 100 + t.y()), last = t;
        graph.release(100 + last.x(), 100 + last.y());
    }

    std::shared_ptr<AUParameter> hParameter =
        makeNumericParameter(ParameterUnit::decimal, 0.0f, 1.0f, 0.25f, 1, "Across");
    std::shared_ptr<AUParameter> vParameter =
        makeNumericParameter(ParameterUnit::decimal, 0.0f, 1.0f, 0.75f, 2, "Up");
    AUParameterViewModel h;
    AUParameterViewModel v;
    GraphDragController graph;
    ManualClock clock;
};

TEST_F(GraphDragControllerTest, ADragWithinTheDeadZoneChangesNothingAndEndsInNone) {
    set(0.5, 0.5);
    WriteRecorder hWrites(hParameter);
    WriteRecorder vWrites(vParameter);
    graph.press(100, 100);
    // The curve shows the touch from the first change on, before anything moves.
    EXPECT_EQ(graph.dragMode(), Mode::Detecting);
    EXPECT_TRUE(graph.isTouched());
    graph.move(104, 105); // 41 square points
    graph.move(93, 100);  // 49
    EXPECT_EQ(graph.dragMode(), Mode::Detecting);
    graph.release(93, 100);
    EXPECT_EQ(graph.dragMode(), Mode::None);
    EXPECT_FALSE(graph.isTouched());
    EXPECT_TRUE(hWrites.writes.empty());
    EXPECT_TRUE(vWrites.writes.empty());
}

TEST_F(GraphDragControllerTest, LocksToTheLargerAxisAndATieIsHorizontal) {
    struct Case {
        QPointF translation;
        Mode mode;
    };
    const Case cases[] = {{{5, 5}, Mode::Horizontal},   {{-5, 5}, Mode::Horizontal},
                          {{8, -8}, Mode::Horizontal},  {{-9, 2}, Mode::Horizontal},
                          {{3, -9}, Mode::Vertical},    {{0, 7.1}, Mode::Vertical},
                          {{7.1, 0}, Mode::Horizontal}, {{-2, -7}, Mode::Vertical}};
    for (const Case& c : cases) {
        graph.press(100, 100);
        graph.move(100 + c.translation.x(), 100 + c.translation.y());
        EXPECT_EQ(graph.dragMode(), c.mode) << c.translation.x() << ", " << c.translation.y();
        graph.release(100 + c.translation.x(), 100 + c.translation.y());
        EXPECT_EQ(graph.dragMode(), Mode::None);
        clock.advance(1000);
    }
}

TEST_F(GraphDragControllerTest, MovesOnlyTheLockedParameterByTheTranslationSinceThePress) {
    set(0.3, 0.5);
    WriteRecorder hWrites(hParameter);
    WriteRecorder vWrites(vParameter);
    graph.press(100, 100);
    graph.move(110, 102);
    // At the lock the value already moves by the distance travelled since the press.
    EXPECT_FLOAT_EQ(static_cast<float>(h.value()), 0.3625f);
    graph.move(140, 150); // vertical movement of a horizontal drag is ignored
    EXPECT_FLOAT_EQ(h.value(), 0.55f);
    graph.release(140, 150);
    EXPECT_EQ(hWrites.writes,
              (std::vector<Write>{touch(0.3f), value(0.3625f), value(0.55f), release(0.55f)}));
    EXPECT_TRUE(vWrites.writes.empty());
    EXPECT_FLOAT_EQ(v.value(), 0.5f);
}

// The figures of the three graphs: the Clipper's Drive on both axes over 10 u, the DS
// Oscillator's Shape and Harmonics over 6 u, the Degrader's clock and bits over 10 u.
TEST_F(GraphDragControllerTest, SweepsEachRangeOverItsTravelClamped) {
    struct Case {
        const char* graph;
        double travel;
        double horizontal, vertical;
        QPointF translation;
        double expectedHorizontal, expectedVertical;
    };
    const Case cases[] = {
        {"Clipper right 10 u", 160, 0.3, 0.3, {160, 0}, 1.0, 0.3},
        {"Clipper down 5 u", 160, 0.3, 0.3, {0, 80}, 0.3, 0.0},
        {"DS Oscillator right 3 u", 96, 0.2, 0.5, {48, 0}, 0.7, 0.5},
        {"DS Oscillator up 12 u", 96, 0.2, 0.5, {0, -192}, 0.2, 1.0},
        {"Degrader right 5 u", 160, 0.2, 0.2, {80, 0}, 0.7, 0.2},
        {"Degrader down 3 u", 160, 0.2, 0.2, {0, 48}, 0.2, 0.0},
        {"left beyond the range", 160, 0.2, 0.2, {-400, 10}, 0.0, 0.2},
    };
    for (const Case& c : cases) {
        graph.setHorizontalTravel(c.travel);
        graph.setVerticalTravel(c.travel);
        set(c.horizontal, c.vertical);
        drag({c.translation / 2, c.translation});
        EXPECT_NEAR(h.value(), c.expectedHorizontal, 1e-6) << c.graph;
        EXPECT_NEAR(v.value(), c.expectedVertical, 1e-6) << c.graph;
        clock.advance(1000);
    }
}

TEST_F(GraphDragControllerTest, ADoubleTapResetsBothWithoutTouchOrRelease) {
    set(0.9, 0.1);
    WriteRecorder hWrites(hParameter);
    WriteRecorder vWrites(vParameter);
    for (int i = 0; i < 2; ++i) {
        graph.press(50, 50);
        graph.release(50, 50);
        clock.advance(100);
    }
    runQueuedCalls();
    EXPECT_EQ(hWrites.writes, (std::vector<Write>{value(0.25f)}));
    EXPECT_EQ(vWrites.writes, (std::vector<Write>{value(0.75f)}));
    EXPECT_FLOAT_EQ(h.value(), 0.25f);
    EXPECT_FLOAT_EQ(v.value(), 0.75f);
}

TEST_F(GraphDragControllerTest, OneParameterOnBothAxesIsDraggedEitherWayAndResetOnce) {
    graph.setVerticalParameter(&h);
    set(0.5, 0.5);
    drag({{0, -40}});
    EXPECT_DOUBLE_EQ(h.value(), 0.75);
    clock.advance(1000);
    WriteRecorder hWrites(hParameter);
    for (int i = 0; i < 2; ++i) {
        graph.press(50, 50);
        graph.release(50, 50);
        clock.advance(100);
    }
    EXPECT_EQ(hWrites.writes, (std::vector<Write>{value(0.25f)}));
    EXPECT_FLOAT_EQ(v.value(), 0.5f);
}

TEST_F(GraphDragControllerTest, ACancelReleasesTheParameterAndCountsAsNoTap) {
    set(0.5, 0.5);
    WriteRecorder hWrites(hParameter);
    graph.press(50, 50);
    graph.release(50, 50);
    clock.advance(100);
    graph.press(50, 50);
    graph.move(66, 50);
    graph.cancel();
    EXPECT_EQ(graph.dragMode(), Mode::None);
    EXPECT_EQ(hWrites.writes, (std::vector<Write>{touch(0.5f), value(0.6f), release(0.6f)}));
    EXPECT_FLOAT_EQ(h.value(), 0.6f);
}

TEST_F(GraphDragControllerTest, WithoutBoundParametersOnlyTheModeChanges) {
    AUParameterViewModel unbound;
    graph.setHorizontalParameter(&unbound);
    graph.setVerticalParameter(nullptr);
    for (QPointF t : {QPointF{20, 0}, QPointF{0, 20}}) {
        graph.press(100, 100);
        graph.move(100 + t.x(), 100 + t.y());
        EXPECT_NE(graph.dragMode(), Mode::Detecting);
        graph.release(100 + t.x(), 100 + t.y());
        EXPECT_EQ(graph.dragMode(), Mode::None);
    }
    for (int i = 0; i < 2; ++i) {
        graph.press(50, 50);
        graph.release(50, 50);
        clock.advance(100);
    }
    EXPECT_FALSE(unbound.hasParameterAssociated());
}

} // namespace
} // namespace vemo::test
