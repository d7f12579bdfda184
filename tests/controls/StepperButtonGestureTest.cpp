/*
 * Tests the stepper button gesture. A tap steps a list parameter by one index, or a numeric one by
 * its step, clamped at the ends. A vertical drag past a dead zone scrubs the value instead. Most
 * tests drive the button over a RecordingViewModel through the fixture, which sets the model's
 * format, position and step, binds it again and clears the recorded events, so each check sees
 * only the touch that follows. The type name chooses the direction and the symbol, and the last
 * test uses a real AUParameterViewModel to check the parameter writes and the pressed opacity.
 */
#include "VemoLibrary/controls/StepperButtonGesture.h"
#include "tests/controls/ControlsTestSupport.h"

namespace vemo::test {
namespace {

using E = ParameterValueEvent;

/// A stepper button at u = 16 (touch target 44) over a recording view model.
class StepperButtonGestureTest : public ::testing::Test {
protected:
    void list(int index, int count) {
        model.format = ParameterValueFormat::list;
        model.index = index;
        model.count = count;
        model.step.reset();
        bind();
    }
    void stepped(double v, double step) {
        model.format = ParameterValueFormat::numeric;
        model.step = step;
        model.setPosition(v);
        bind();
    }
    // Binding through nullptr means the model is bound anew even when the pointer is unchanged.
    // The events are cleared after binding, so whatever binding itself recorded is never counted.
    void bind() {
        button.setParameter(nullptr);
        button.setParameter(&model);
        model.locals.clear();
    }
    void tap(const char* type) {
        button.setTypeName(type);
        // 22, 22 is the centre of the 44-point touch target, so a press and release at one point
        // make a tap with no movement.
        button.press(22, 22);
        button.release(22, 22);
    }
    /// The value or index events of the last touch.
    std::vector<E> sent() const {
        std::vector<E> moves;
        // Began and ended events are dropped, so tests can compare only the steps taken.
        for (const E& e : model.locals)
            if (e.kind == E::Kind::value || e.kind == E::Kind::index) moves.push_back(e);
        return moves;
    }

    RecordingViewModel model;
    StepperButtonGesture button;
};

TEST_F(StepperButtonGestureTest, StepsAListByOneItemUntilItsEnd) {
    list(2, 5);
    tap("increment");
    EXPECT_EQ(model.locals, (std::vector<E>{E::began(), E::ofIndex(3), E::ended()}));
    // Index 4 is the last of 5 items, so increment is at its limit: a tap still opens and closes
    // the gesture but sends no index.
    list(4, 5);
    EXPECT_TRUE(button.isAtLimit());
    tap("increment");
    EXPECT_EQ(model.locals, (std::vector<E>{E::began(), E::ended()}));
    list(0, 5);
    tap("previous");
    EXPECT_EQ(model.locals, (std::vector<E>{E::began(), E::ended()}));
    // The events are not cleared after the previous tap, so only sent() can isolate this step from
    // 0 to 1.
    tap("next");
    EXPECT_EQ(sent(), (std::vector<E>{E::ofIndex(1)}));
}

TEST_F(StepperButtonGestureTest, StepsANumericValueByItsStepClamped) {
    // 0.05 minus the step 0.1 is -0.05, which is clamped to 0.0; that leaves decrement at its
    // limit.
    stepped(0.05, 0.1);
    tap("decrement");
    EXPECT_EQ(sent(), (std::vector<E>{E::ofValue(0.0)}));
    EXPECT_TRUE(button.isAtLimit());
    model.locals.clear();
    tap("decrement");
    EXPECT_EQ(model.locals, (std::vector<E>{E::began(), E::ended()}));
    stepped(1.0, 0.1);
    button.setTypeName("increment");
    EXPECT_TRUE(button.isAtLimit());
}

TEST_F(StepperButtonGestureTest, AMovementInsideTheDeadZoneIsATap) {
    stepped(0.3, 0.1);
    button.setTypeName("increment");
    button.press(22, 22);
    // 0.2 of the 44-point target is 8.8 points up, which is still inside the dead zone, so the
    // release steps 0.3 by 0.1 to 0.4.
    button.move(22, 22 - 0.2 * 44);
    button.release(22, 22 - 0.2 * 44);
    EXPECT_EQ(sent().size(), 1u);
    EXPECT_DOUBLE_EQ(sent()[0].value, 0.4);
    // Every change before the drag starts begins the gesture again.
    EXPECT_EQ(std::count(model.locals.begin(), model.locals.end(), E::began()), 2);
}

TEST_F(StepperButtonGestureTest, ScrubsTenUnitsOverTheWholeRange) {
    stepped(0.3, 0.1);
    button.setTypeName("increment");
    button.press(0, 0);
    button.move(0, -12); // leaves the dead zone: the drag starts here
    EXPECT_DOUBLE_EQ(sent().back().value, 0.3);
    // After the drag starts, 160 points (ten units of 16) span the whole range, so 80 points up
    // adds 0.5 and 0.3 becomes 0.8.
    button.move(0, -12 - 80);
    EXPECT_DOUBLE_EQ(sent().back().value, 0.8);
    button.move(0, -12 - 160); // 1.3 accumulated
    EXPECT_DOUBLE_EQ(sent().back().value, 1.0);
    button.move(0, -12 - 128); // back by 0.2: still above 1
    EXPECT_DOUBLE_EQ(sent().back().value, 1.0);
    // The offset is kept rather than the clamped value: 80 points from the drag start gives 0.3 +
    // 0.5 = 0.8 again.
    button.move(0, -12 - 80);
    EXPECT_DOUBLE_EQ(sent().back().value, 0.8);
    button.release(0, -12 - 80);
    EXPECT_EQ(model.locals.back(), E::ended());
    EXPECT_DOUBLE_EQ(sent().back().value, 0.8); // no tap step after a drag
}

TEST_F(StepperButtonGestureTest, ScrubsFinerWithTheFingerToTheRight) {
    stepped(0.0, 0.1);
    button.press(0, 0);
    button.move(0, -12);
    button.move(96, -12 - 80); // 6 u right: half as much
    // 80 points at half speed adds 0.25 instead of 0.5.
    EXPECT_DOUBLE_EQ(sent().back().value, 0.25);
    button.release(96, -92);

    stepped(0.0, 0.1);
    button.press(0, 0);
    button.move(0, -12);
    button.move(-96, -12 - 80); // left: normal speed
    EXPECT_DOUBLE_EQ(sent().back().value, 0.5);
    button.release(-96, -92);
}

TEST_F(StepperButtonGestureTest, TruncatesScrubbedIndices) {
    list(0, 4);
    button.press(0, 0);
    button.move(0, -12);
    // With 4 items, 160 points span indices 0 to 3, which is three steps. 159 points give 2.98,
    // truncated to 2; 160 points give exactly 3.
    button.move(0, -12 - 159);
    EXPECT_EQ(sent().back(), E::ofIndex(2));
    button.move(0, -12 - 160);
    EXPECT_EQ(sent().back(), E::ofIndex(3));
    button.release(0, -172);

    list(2, 4);
    button.press(0, 0);
    button.move(0, 12);
    // Moving down 12 starts the drag, and one point further gives 2 - 3/160 = 1.98, truncated to
    // 1.
    button.move(0, 13);
    EXPECT_EQ(sent().back(), E::ofIndex(1));
    button.release(0, 13);
}

TEST_F(StepperButtonGestureTest, AListOfOneItemStaysPut) {
    // Zero or one item leaves no room to move, so both directions report the limit and neither a
    // tap nor a 100-point drag sends an index.
    for (const int count : {0, 1}) {
        SCOPED_TRACE(count);
        list(0, count);
        for (const char* type : {"increment", "decrement"}) {
            button.setTypeName(type);
            EXPECT_TRUE(button.isAtLimit());
        }
        tap("increment");
        button.press(0, 0);
        button.move(0, -100);
        button.release(0, -100);
        EXPECT_TRUE(sent().empty());
    }
}

TEST_F(StepperButtonGestureTest, ANumericValueWithoutAStepDisablesTheButton) {
    model.format = ParameterValueFormat::numeric;
    bind();
    // With no step set, the button is disabled and at its limit. A tap records no events at all,
    // not even began and ended, and the button stays at full opacity.
    EXPECT_FALSE(button.isEnabled());
    EXPECT_TRUE(button.isAtLimit());
    tap("increment");
    EXPECT_TRUE(model.locals.empty());
    EXPECT_EQ(button.opacity(), 1.0);
}

TEST_F(StepperButtonGestureTest, NamesItsSymbol) {
    const std::pair<const char*, const char*> symbols[] = {{"decrement", "minus"},
                                                           {"increment", "plus"},
                                                           {"previous", "chevron.left"},
                                                           {"next", "chevron.right"}};
    for (const auto& [type, symbol] : symbols) {
        button.setTypeName(type);
        EXPECT_EQ(button.symbol(), symbol);
    }
}

TEST(StepperButtonGesture, ATapOnAListParameterWritesTheNextIndexOnce) {
    const auto parameter = makeListParameter({"A", "B", "C", "D", "E"}, 2.0f);
    AUParameterViewModel viewModel;
    viewModel.setParameter(parameter);
    WriteRecorder recorder(parameter);
    StepperButtonGesture plus;
    plus.setParameter(&viewModel);
    // No type name is set, and the writes show this button stepping up from 2 to 3. Opacity halves
    // while the button is pressed and returns to 1 on release.
    plus.press(22, 22);
    EXPECT_EQ(plus.opacity(), 0.5);
    plus.release(22, 22);
    EXPECT_EQ(plus.opacity(), 1.0);
    EXPECT_EQ(recorder.writes, (std::vector<Write>{touch(2.0f), value(3.0f), release(3.0f)}));
}

} // namespace
} // namespace vemo::test
