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
    // Binds h and v to the two parameters, gives each axis 160 points of travel (10 u), hands time
    // to the test's clock, and lets taps count within 400 ms and 5 points.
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
        // Queued calls run here so the view models hold the new values before the next gesture
        // reads them.
        runQueuedCalls();
    }
    /// A press at (100, 100), moves through each translation, and the release at the last.
    void drag(std::initializer_list<QPointF> translations) {
        graph.press(100, 100);
        QPointF last;
        // The comma operator moves and then remembers the translation; with an empty list the
        // release falls at the press point, since last stays (0, 0).
        for (QPointF t : translations) graph.move(100 + t.x(), 100 + t.y()), last = t;
        graph.release(100 + last.x(), 100 + last.y());
    }

    // The defaults 0.25 and 0.75 are the values a double tap resets to.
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
    // The recorders are created after set(), so they hold only the gesture's own writes.
    WriteRecorder hWrites(hParameter);
    WriteRecorder vWrites(vParameter);
    graph.press(100, 100);
    // The curve shows the touch from the first change on, before anything moves.
    EXPECT_EQ(graph.dragMode(), Mode::Detecting);
    // The press already reports the touch while the mode is still Detecting.
    EXPECT_TRUE(graph.isTouched());
    // 4² + 5² = 41 and then 11² = 121 − wait, 93 − 100 is −7 in x, so 7² = 49: both moves stay
    // inside the dead zone and never lock.
    graph.move(104, 105); // 41 square points
    graph.move(93, 100);  // 49
    EXPECT_EQ(graph.dragMode(), Mode::Detecting);
    // Releasing while still Detecting returns to None with no parameter touched or written.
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
    // A tie such as (5, 5) or (8, −8) locks horizontal; 7.1 points along one axis is already
    // enough to leave the dead zone.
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
        // Each press comes 1000 ms after the last, past the 400 ms interval, so no two presses
        // count as a double tap.
        clock.advance(1000);
    }
}

TEST_F(GraphDragControllerTest, MovesOnlyTheLockedParameterByTheTranslationSinceThePress) {
    set(0.3, 0.5);
    WriteRecorder hWrites(hParameter);
    WriteRecorder vWrites(vParameter);
    graph.press(100, 100);
    // The lock happens on this move: 10 / 160 = 0.0625, so h goes from 0.3 to 0.3625 at once.
    graph.move(110, 102);
    // At the lock the value already moves by the distance travelled since the press.
    EXPECT_FLOAT_EQ(static_cast<float>(h.value()), 0.3625f);
    // Only the horizontal translation counts: 40 / 160 = 0.25 gives 0.55, and the 50 points down
    // are dropped.
    graph.move(140, 150); // vertical movement of a horizontal drag is ignored
    EXPECT_FLOAT_EQ(h.value(), 0.55f);
    graph.release(140, 150);
    // The drag writes touch at the start value, one value per move and release at the last value,
    // and v gets no write at all.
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
    // Rightward and upward raise and downward lowers; for example DS Oscillator up: 192 / 96 = 2
    // added to 0.5 clamps at 1.0, and Degrader down: 0.2 − 48 / 160 = −0.1 clamps at 0.0.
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
        // The half translation (24 points or more in every case) already leaves the dead zone, so
        // the lock happens there and the full translation sets the value.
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
    // The presses are 100 ms apart at the same point, inside the 400 ms interval and 5 point slop,
    // so they make a double tap.
    for (int i = 0; i < 2; ++i) {
        graph.press(50, 50);
        graph.release(50, 50);
        clock.advance(100);
    }
    runQueuedCalls();
    // Taps that never leave the dead zone write nothing, so the reset's two value writes are the
    // only ones, with no touch or release around them.
    EXPECT_EQ(hWrites.writes, (std::vector<Write>{value(0.25f)}));
    EXPECT_EQ(vWrites.writes, (std::vector<Write>{value(0.75f)}));
    EXPECT_FLOAT_EQ(h.value(), 0.25f);
    EXPECT_FLOAT_EQ(v.value(), 0.75f);
}

TEST_F(GraphDragControllerTest, OneParameterOnBothAxesIsDraggedEitherWayAndResetOnce) {
    // Both axes now move h; v stays bound to its parameter but is no longer reached through the
    // graph.
    graph.setVerticalParameter(&h);
    set(0.5, 0.5);
    // 40 points up over 160 of travel adds 0.25, taking h from 0.5 to 0.75.
    drag({{0, -40}});
    EXPECT_DOUBLE_EQ(h.value(), 0.75);
    clock.advance(1000);
    WriteRecorder hWrites(hParameter);
    for (int i = 0; i < 2; ++i) {
        graph.press(50, 50);
        graph.release(50, 50);
        clock.advance(100);
    }
    // The reset writes h's default once even though h is on both axes, and v keeps 0.5.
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
    // 16 / 160 = 0.1 moves h from 0.5 to 0.6 before the cancel.
    graph.move(66, 50);
    graph.cancel();
    EXPECT_EQ(graph.dragMode(), Mode::None);
    // The cancel writes release at 0.6 and the earlier tap stays alone, so no reset value follows.
    EXPECT_EQ(hWrites.writes, (std::vector<Write>{touch(0.5f), value(0.6f), release(0.6f)}));
    EXPECT_FLOAT_EQ(h.value(), 0.6f);
}

TEST_F(GraphDragControllerTest, WithoutBoundParametersOnlyTheModeChanges) {
    // A view model with no parameter and a null vertical axis still let the mode lock; the double
    // tap must not bind a parameter to the unbound model.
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

// A graph whose axis also picks the curve's family (the MIDI Source's transfer curve): Gain on
// both axes over 8 u (128 points), downward raising it, and Bias set by the lock to 0.5 across
// or 1.0 up and down. Gain is the fixture's first parameter (default 0.25), Bias its second
// (default 0.75).
class AxisParameterGraphTest : public GraphDragControllerTest {
protected:
    // The vertical axis becomes Gain (h), and the horizontal axis keeps h from the base fixture;
    // Bias (v) is the axis parameter, set at the lock to horizontalAxisValue or verticalAxisValue,
    // over 128 points of travel.
    AxisParameterGraphTest() {
        graph.setVerticalParameter(&gain);
        graph.setAxisParameter(&bias);
        graph.setProperty("horizontalAxisValue", 0.5);
        graph.setProperty("verticalAxisValue", 1.0);
        graph.setProperty("downwardRaises", true);
        graph.setHorizontalTravel(128);
        graph.setVerticalTravel(128);
    }

    /// A press at (100, 100), moves through each translation, the release at the last, and a
    /// pause that keeps the next press from making a double tap.
    void drag(const std::vector<QPointF>& translations) {
        graph.press(100, 100);
        QPointF last;
        for (QPointF t : translations) graph.move(100 + t.x(), 100 + t.y()), last = t;
        graph.release(100 + last.x(), 100 + last.y());
        clock.advance(1000);
    }

    /// Every write to either parameter in the order they arrive, 'G' for Gain, 'B' for Bias.
    struct Log {
        // One automation observer per parameter feeds a shared log in arrival order; the
        // destructor removes both, so each Log covers only its own scope.
        explicit Log(AxisParameterGraphTest& test) {
            for (auto [name, parameter] :
                 {std::pair{'G', test.hParameter.get()}, std::pair{'B', test.vParameter.get()}}) {
                const auto token = parameter->tokenByAddingParameterAutomationObserver(
                    [this, name = name](const AUParameterAutomationEvent& event) {
                        writes.push_back({name, {event.eventType, event.value}});
                    });
                observers.push_back({parameter, token});
            }
        }
        ~Log() {
            for (auto [parameter, token] : observers) parameter->removeParameterObserver(token);
        }
        std::vector<std::pair<char, Write>> writes;
        std::vector<std::pair<AUParameter*, AUParameterObserverToken>> observers;
    };

    // Aliases of the base fixture's h and v, so Gain is hParameter ('G') and Bias vParameter
    // ('B').
    AUParameterViewModel& gain = h;
    AUParameterViewModel& bias = v;
};

using Logged = std::vector<std::pair<char, Write>>;

TEST_F(AxisParameterGraphTest, TouchesBothFromTheFirstChangeAndSetsBiasAtTheLock) {
    struct Case {
        const char* drag;
        std::vector<QPointF> translations;
        Logged expected;
    };
    // Both parameters are touched at the first change, Gain first; at the lock Bias gets its axis
    // value and is released before Gain's first value, e.g. 0.375 + 32 / 128 = 0.625, or with
    // downward raising 0.375 + 8 / 128 = 0.4375 and then 0.5.
    const Case cases[] = {
        {"a tap touches and releases both, Gain first",
         {{0, 0}},
         {{'G', touch(0.375f)},
          {'B', touch(0.25f)},
          {'G', release(0.375f)},
          {'B', release(0.25f)}}},
        {"within the dead zone (41 square points)",
         {{4, 5}, {-4, -5}},
         {{'G', touch(0.375f)},
          {'B', touch(0.25f)},
          {'G', release(0.375f)},
          {'B', release(0.25f)}}},
        {"2 u right: Bias 0.5 and released at the lock",
         {{32, 0}},
         {{'G', touch(0.375f)},
          {'B', touch(0.25f)},
          {'B', value(0.5f)},
          {'B', release(0.5f)},
          {'G', value(0.625f)},
          {'G', release(0.625f)}}},
        {"1 u down raises Gain, Bias 1.0",
         {{0, 8}, {0, 16}},
         {{'G', touch(0.375f)},
          {'B', touch(0.25f)},
          {'B', value(1.0f)},
          {'B', release(1.0f)},
          {'G', value(0.4375f)},
          {'G', value(0.5f)},
          {'G', release(0.5f)}}},
        {"up lowers Gain",
         {{0, -32}},
         {{'G', touch(0.375f)},
          {'B', touch(0.25f)},
          {'B', value(1.0f)},
          {'B', release(1.0f)},
          {'G', value(0.125f)},
          {'G', release(0.125f)}}},
    };
    // Each case starts from Gain 0.375 and Bias 0.25 with a fresh log and must leave neither view
    // model updating via the UI.
    for (const Case& c : cases) {
        set(0.375, 0.25);
        Log log(*this);
        drag(c.translations);
        EXPECT_EQ(log.writes, c.expected) << c.drag;
        EXPECT_EQ(graph.dragMode(), Mode::None) << c.drag;
        EXPECT_FALSE(gain.isUpdatingViaUI()) << c.drag;
        EXPECT_FALSE(bias.isUpdatingViaUI()) << c.drag;
    }
}

TEST_F(AxisParameterGraphTest, TheAxisStaysAndGainFollowsTheWholeTranslationClamped) {
    struct Case {
        const char* drag;
        std::vector<QPointF> translations;
        double gain, bias;
    };
    // Gain follows the locked axis's whole translation from 0.5 over 128 points, so 12 / 128 gives
    // 0.59375 and 16 down gives 0.625; going to 200 and back to 32 yields 0.75 because the total
    // translation is clamped, not each step.
    const Case cases[] = {
        {"45 degrees is horizontal", {{8, 8}}, 0.5625, 0.5},
        {"a horizontal drag turning down keeps its axis", {{10, 0}, {12, 60}}, 0.59375, 0.5},
        {"a vertical drag turning right keeps its axis", {{0, 10}, {80, 16}}, 0.625, 1.0},
        {"4 u right saturates at 1", {{64, 0}}, 1.0, 0.5},
        {"further right changes nothing", {{64, 0}, {200, 0}}, 1.0, 0.5},
        {"coming back undoes the excess", {{200, 0}, {32, 0}}, 0.75, 0.5},
        {"far up saturates at 0", {{0, -300}}, 0.0, 1.0},
    };
    for (const Case& c : cases) {
        set(0.5, 0.7);
        drag(c.translations);
        EXPECT_NEAR(gain.value(), c.gain, 1e-6) << c.drag;
        EXPECT_NEAR(bias.value(), c.bias, 1e-6) << c.drag;
    }
}

// Gain's start is its value at the first change: a change that arrives before the lock (from
// automation, say) is overwritten by the drag, where the other graphs start from it.
TEST_F(AxisParameterGraphTest, GainStartsFromItsValueAtTheFirstChange) {
    set(0.375, 1.0);
    graph.press(100, 100);
    // Automation moves Gain to 0.9 after the press but before the lock.
    hParameter->setValue(0.9f);
    runQueuedCalls();
    graph.move(132, 100);
    // 0.375 + 32 / 128 = 0.625: the start value taken at the press wins over the 0.9.
    EXPECT_NEAR(gain.value(), 0.625, 1e-6);
    graph.release(132, 100);
}

TEST_F(AxisParameterGraphTest, ADoubleTapResetsGainThenBiasAfterTheTapsTouches) {
    set(0.9, 0.5);
    Log log(*this);
    for (int i = 0; i < 2; ++i) {
        graph.press(50, 50);
        graph.release(50, 50);
        clock.advance(100);
    }
    runQueuedCalls();
    // Each tap touches and releases both at their current values, then the reset writes Gain 0.25
    // and Bias 0.75 as bare values.
    const Logged expected = {{'G', touch(0.9f)},   {'B', touch(0.5f)},   {'G', release(0.9f)},
                             {'B', release(0.5f)}, {'G', touch(0.9f)},   {'B', touch(0.5f)},
                             {'G', release(0.9f)}, {'B', release(0.5f)}, {'G', value(0.25f)},
                             {'B', value(0.75f)}};
    EXPECT_EQ(log.writes, expected);
    EXPECT_FLOAT_EQ(gain.value(), 0.25f);
    EXPECT_FLOAT_EQ(bias.value(), 0.75f);
}

TEST_F(AxisParameterGraphTest, AnUnboundParameterIsSkipped) {
    AUParameterViewModel unbound;
    set(0.375, 0.25);
    {
        // With both axes unbound only Bias writes: its lock value 0.5, the two taps' touch and
        // release, then its default 0.75.
        graph.setHorizontalParameter(&unbound);
        graph.setVerticalParameter(&unbound);
        Log log(*this);
        // This drag is the subclass's, so the 1000 ms pause after it keeps the following taps from
        // joining it.
        drag({{32, 0}});
        for (int i = 0; i < 2; ++i) {
            graph.press(50, 50);
            graph.release(50, 50);
            clock.advance(100);
        }
        EXPECT_EQ(log.writes, (Logged{{'B', touch(0.25f)},
                                      {'B', value(0.5f)},
                                      {'B', release(0.5f)},
                                      {'B', touch(0.5f)},
                                      {'B', release(0.5f)},
                                      {'B', touch(0.5f)},
                                      {'B', release(0.5f)},
                                      {'B', value(0.75f)}}));
    }
    graph.setHorizontalParameter(&gain);
    graph.setVerticalParameter(&gain);
    graph.setAxisParameter(&unbound);
    Log log(*this);
    // With the axis parameter unbound, 32 points down raises Gain from 0.375 to 0.625 and Bias
    // gets no write.
    drag({{0, 32}});
    EXPECT_EQ(log.writes,
              (Logged{{'G', touch(0.375f)}, {'G', value(0.625f)}, {'G', release(0.625f)}}));
    EXPECT_FALSE(unbound.hasParameterAssociated());
}

} // namespace
} // namespace vemo::test
