/*
 * Drives the parameter controls (stepper, toggles, piano key, phase toggle and XY pad) with mouse
 * input and checks the values, writes and geometry they produce. Each test makes its own
 * parameters, wraps each in an AUParameterViewModel parented to the fixture's models object, and
 * passes it to the view as an initial property through load's third argument. Parameter writes
 * from the view arrive queued, so every test calls runQueuedCalls before reading a value.
 * WriteRecorder collects the touch, value and release writes, to check the gesture a control
 * sends.
 */
#include "VemoLibrary/controls/AUParameterViewModel.h"
#include "VemoLibrary/controls/ToggleGeometry.h"
#include "tests/controls/ControlsTestSupport.h"
#include "tests/qml/support/QmlViewTest.h"

#include <QTest>

namespace vemo::test {
namespace {

/// Views of the steppers, toggles and the XY pad over parameters of their own.
class ControlView : public QmlViewTest {
protected:
    // Parented to models, so each view model lasts until the fixture ends, however many views are
    // loaded over it.
    AUParameterViewModel* bind(const std::shared_ptr<AUParameter>& parameter) {
        auto* model = new AUParameterViewModel(&models);
        model->setParameter(parameter);
        return model;
    }
    // Initial properties are QVariants; a QObject pointer has to be wrapped to be passed as one.
    static QVariant object(QObject* object) { return QVariant::fromValue(object); }

    QPointF centreOf(QQuickItem* item) {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    }
    QPointF centreOf(const QString& name) {
        QQuickItem* item = find(name);
        EXPECT_NE(item, nullptr) << name.toStdString();
        // A missing item has already recorded a failure; the origin keeps the test running without
        // a null dereference.
        return item != nullptr ? centreOf(item) : QPointF();
    }

    QObject models;
};

// ---- Stepper ----------------------------------------------------------------------------------

TEST_F(ControlView, AStepperStepsAListAndDimsTheButtonAtItsEnd) {
    // Five items starting at index 2, "C"; one tap on plus steps it to 3.
    const auto parameter = makeListParameter({"A", "B", "C", "D", "E"}, 2);
    ASSERT_NE(load("import Vemo.Controls\nParameterStepper {}", {320, 60},
                   {{"parameter", object(bind(parameter))}}),
              nullptr);
    QQuickItem* up = find("upButton");
    ASSERT_NE(up, nullptr);
    auto* symbol = up->findChild<QQuickItem*>("symbol");
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->property("name").toString(), "plus");
    EXPECT_EQ(symbol->opacity(), 1.0);

    click(centreOf(up));
    runQueuedCalls();
    EXPECT_EQ(parameter->value(), 3.0f);

    // Index 4 is the last item, so the plus symbol dims to half opacity.
    parameter->setValue(4);
    runQueuedCalls();
    EXPECT_EQ(symbol->opacity(), 0.5);
    WriteRecorder writes(parameter);
    click(centreOf(up));
    runQueuedCalls();
    EXPECT_EQ(parameter->value(), 4.0f);
    // A tap at the end still sends writes, but each one carries 4, so the value never passes the
    // last index.
    for (const Write& write : writes.writes) EXPECT_EQ(write.value, 4.0f);
}

TEST_F(ControlView, AStepperScrubsOnceADragLeavesItsDeadZone) {
    // Whole numbers from 0 to 10: one step is a tenth.
    const auto parameter = makeNumericParameter(ParameterUnit::decimal, 0, 10);
    parameter->setValue(0.3f);
    ASSERT_NE(load("import Vemo.Controls\nParameterStepper { layout: \"vertical\" }", {200, 200},
                   {{"parameter", object(bind(parameter))}}),
              nullptr);
    // Every move is measured from the press point, in theme unit lengths, so the test holds at any
    // unit length.
    const QPointF start = centreOf("upButton");
    const double u = theme().unitLength();
    press(start);
    // Past the dead zone (a quarter touch target) the drag starts, then 5 u up.
    move(start - QPointF(0, 12));
    move(start - QPointF(0, 12 + 2.5 * u));
    move(start - QPointF(0, 12 + 5 * u));
    release(start - QPointF(0, 12 + 5 * u));
    runQueuedCalls();
    EXPECT_NEAR(parameter->value(), 0.8, 1e-6);
}

// ---- Toggles ----------------------------------------------------------------------------------

TEST_F(ControlView, AToggleFlipsItsParameterAndGrowsItsDot) {
    const auto parameter = makeListParameter({"Off", "On"}, 0);
    ASSERT_NE(load("import Vemo.Controls\nParameterToggle {}", {300, 200},
                   {{"parameter", object(bind(parameter))}}),
              nullptr);
    auto* geometry = find<ToggleGeometry>("geometry");
    ASSERT_NE(geometry, nullptr);
    // The dot's diameter is 0 while the toggle is off and 12 once it is on; the dot item animates
    // to that width, hence the wait.
    EXPECT_EQ(geometry->dotDiameter(), 0.0);
    EXPECT_EQ(find("title")->property("text").toString(), "Mode");

    WriteRecorder writes(parameter);
    click(centreOf("button"));
    runQueuedCalls();
    EXPECT_EQ(parameter->value(), 1.0f);
    // A tap sends the whole gesture: touch at the old state 0, the new value 1, release at 1.
    EXPECT_EQ(writes.writes, (std::vector<Write>{touch(0), value(1), test::release(1)}));
    EXPECT_EQ(geometry->dotDiameter(), 12.0);
    QQuickItem* dot = find("dot");
    EXPECT_TRUE(QTest::qWaitFor([dot] { return dot->width() == 12.0; }));

    // Slid off and released away from the button: the state is sent again unchanged.
    writes.writes.clear();
    press(centreOf("button"));
    // (290, 190) is inside the 300 × 200 window but off the button, so the release does not flip;
    // the gesture still sends touch, value and release, all at 1.
    move({290, 190});
    release({290, 190});
    runQueuedCalls();
    EXPECT_EQ(parameter->value(), 1.0f);
    EXPECT_EQ(writes.writes, (std::vector<Write>{touch(1), value(1), test::release(1)}));
}

TEST_F(ControlView, TheToggleLayoutsPlaceTheirTitles) {
    const auto parameter = makeListParameter({"Off", "On"}, 1);
    struct Case {
        const char* layout;
        QSizeF size;
        bool titleShown;
    } const cases[] = {
        {"top", {64, 64}, true},
        {"leading", {64 + 44, 44}, true},
        {"trailing", {64 + 44, 44}, true},
        {"noTitle", {44, 44}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        QQuickItem* toggle = load(QStringLiteral("import Vemo.Controls\nParameterToggle { layout: "
                                                 "\"%1\" }")
                                      .arg(QLatin1String(c.layout)),
                                  {300, 200}, {{"parameter", object(bind(parameter))}});
        ASSERT_NE(toggle, nullptr);
        EXPECT_EQ(QSizeF(toggle->implicitWidth(), toggle->implicitHeight()), c.size);
        EXPECT_EQ(find("title")->isVisible(), c.titleShown);
        if (QString(c.layout) == "leading") {
            EXPECT_LT(find("title")->x(), find("button")->x());
        }
        if (QString(c.layout) == "trailing") {
            EXPECT_GT(find("title")->x(), find("button")->x());
        }
    }
}

TEST_F(ControlView, APianoKeySetsANumericParameterOn) {
    const auto parameter = makeNumericParameter(ParameterUnit::decimal, 0, 1);
    parameter->setValue(0.3f);
    ASSERT_NE(load("import Vemo.Controls\nPianoKeyToggle {}", {100, 100},
                   {{"parameter", object(bind(parameter))}}),
              nullptr);
    // (22, 22) is the key's centre if the key is 44 square at the top-left; a tap drives the
    // numeric parameter from 0.3 to its maximum of 1.
    click({22, 22});
    runQueuedCalls();
    EXPECT_EQ(parameter->value(), 1.0f);
    EXPECT_GT(find<ToggleGeometry>("geometry")->keyFillWidth(), 0.0);
}

TEST_F(ControlView, APhaseToggleStrokesItsCircleWhileOn) {
    const auto parameter = makeListParameter({"Off", "On"}, 0);
    ASSERT_NE(load("import Vemo.Controls\nPhaseToggle {}", {100, 100},
                   {{"parameter", object(bind(parameter))}}),
              nullptr);
    // The stroke is hidden while the parameter is off and shown once it is on.
    EXPECT_FALSE(find("stroke")->isVisible());
    click(centreOf("button"));
    runQueuedCalls();
    EXPECT_EQ(parameter->value(), 1.0f);
    EXPECT_TRUE(find("stroke")->isVisible());
}

// ---- XY control -------------------------------------------------------------------------------

TEST_F(ControlView, ThePadDragsBothParametersAndADoubleClickResetsThem) {
    // The fourth arguments, 0.2 and 0.9, are what the double click resets to, while both start at
    // 0.5.
    const auto x = makeNumericParameter(ParameterUnit::decimal, 0, 1, 0.2f, 1, "Rate");
    const auto y = makeNumericParameter(ParameterUnit::decimal, 0, 1, 0.9f, 2, "Depth");
    x->setValue(0.5f);
    y->setValue(0.5f);
    ASSERT_NE(load("import Vemo.Controls\nXYControl {}", {200, 100},
                   {{"xParameter", object(bind(x))}, {"yParameter", object(bind(y))}}),
              nullptr);
    // The 200 × 100 pad is pressed at its centre; mid-drag the handle takes the touched-control
    // colour.
    press({100, 50});
    move({125, 62});
    EXPECT_EQ(find("handle")->property("handleColor").value<QColor>(),
              theme().derivedColor(Theme::DerivedColor::touchedControl).toQColor());
    move({150, 75});
    release({150, 75});
    runQueuedCalls();
    // Dragging by (+50, +25) adds 50/200 = 0.25 to x and, since y grows upward, takes 25/100 =
    // 0.25 from y: 0.75 and 0.25.
    EXPECT_FLOAT_EQ(x->value(), 0.75f);
    EXPECT_FLOAT_EQ(y->value(), 0.25f);
    // After release the line returns to the plain foreground colour.
    EXPECT_EQ(find("xLine")->property("color").value<QColor>(),
              theme().controlForeground().toQColor());

    doubleClick({40, 40});
    runQueuedCalls();
    EXPECT_FLOAT_EQ(x->value(), 0.2f);
    EXPECT_FLOAT_EQ(y->value(), 0.9f);
}

} // namespace
} // namespace vemo::test
