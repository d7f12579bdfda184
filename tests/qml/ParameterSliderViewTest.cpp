// The slider and dial views offscreen: their sizes at the standard measures, what they draw at
// chosen values, and synthesized drags, double and triple clicks and typed values.

#include "VemoLibrary/controls/AUParameterViewModel.h"
#include "VemoLibrary/controls/ParameterGesture.h"
#include "VemoLibrary/controls/ParameterSliderGeometry.h"
#include "tests/controls/ControlsTestSupport.h"
#include "tests/qml/support/QmlViewTest.h"

#include <QQuickItem>
#include <QTest>
#include <QtMath>

#include <cmath>

namespace vemo::test {
namespace {

// Adds the view model under the key "parameter" to the map that load() takes as the view's initial
// properties. Any "parameter" entry already in `more` is replaced, and the map's other entries are
// kept.
QVariantMap withParameter(ParameterViewModel& parameter, QVariantMap more = {}) {
    more.insert(QStringLiteral("parameter"), QVariant::fromValue<QObject*>(&parameter));
    return more;
}

/// How far apart two colours are, summed over the channels.
int distance(const QColor& a, const QColor& b) {
    // Alpha is ignored. The result runs from 0 to 765. For example, (255, 0, 0) against (200, 10,
    // 0) gives 55 + 10 + 0 = 65.
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}

// x and y are relative to the item's parent, so the rects these tests expect are in the parent's
// coordinates, not the window's.
QRectF rectOf(const QQuickItem* item) {
    return {item->x(), item->y(), item->width(), item->height()};
}

// Every test shares the one `model`. A later setPosition or setModulation call reaches the view
// that is already loaded, with no reload, as the arc and modulation tests rely on.
class ParameterSliderView : public QmlViewTest {
protected:
    /// A ParameterSlider of that kind over the recording view model, in a window of its size.
    QQuickItem* loadSlider(const QString& type, QSizeF size) {
        // The kind is put into the QML source through %1, and the window gets exactly `size`.
        return load(
            QStringLiteral("import Vemo.Controls\nParameterSlider { type: \"%1\" }").arg(type),
            size, withParameter(model));
    }
    /// A point on the dial's value ring at that angle (0° right, clockwise).
    QPointF onRing(double angle) {
        // This only works once a dial is loaded, because it reads the root item's "geometry"
        // property. Screen y grows downward, so 90° gives centre + (0, ringRadius), the point
        // straight below the centre.
        auto* geometry = host().view()->property("geometry").value<ParameterSliderGeometry*>();
        const double radians = qDegreesToRadians(angle);
        return geometry->centre() +
               geometry->ringRadius() * QPointF(std::cos(radians), std::sin(radians));
    }
    // A pixel counts as the value colour only when it is strictly nearer the foreground than the
    // background. A tie counts as background.
    bool showsValueAt(const QImage& picture, QPointF at) {
        const QColor c = picture.pixelColor(at.toPoint());
        return distance(c, theme().controlForeground().toQColor()) <
               distance(c, theme().controlBackground().toQColor());
    }

    RecordingViewModel model;
};

// At position 1 the 24-wide handle sits at the right end, 160 − 24 = 136. The 12-high track is
// centred, (44 − 12) / 2 = 16, and so is the handle, (44 − 24) / 2 = 10.
TEST_F(ParameterSliderView, TakesTheSizesOfItsKind) {
    model.setPosition(1.0);
    QQuickItem* view = loadSlider("horizontal", {160, 44});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(QSizeF(view->implicitWidth(), view->implicitHeight()), QSizeF(160, 44));
    EXPECT_EQ(rectOf(find("track")), QRectF(0, 16, 160, 12));
    EXPECT_EQ(find("fill")->height(), 4.0);
    EXPECT_EQ(rectOf(find("handle")), QRectF(136, 10, 24, 24));
    EXPECT_EQ(find("handleInner")->width(), 21.0);
    EXPECT_EQ(find("handleDot")->width(), 6.0);

    // A connector of {0, 0} marks a dial with no attachment. The attached kinds differ only in the
    // connector's size.
    struct Case {
        const char* type;
        QSizeF cell;
        double face;
        QSizeF connector;
    };
    const Case dials[] = {
        {"smallDial", {48, 44}, 36, {0, 0}},
        {"dial", {62, 62}, 56, {0, 0}},
        {"topAttachedDial", {48, 44}, 36, {2, 4}},
        {"leadingAttachedDial", {48, 44}, 36, {6, 2}},
    };
    // SCOPED_TRACE tags each failure with the kind, since one loop covers all four dials.
    for (const Case& c : dials) {
        SCOPED_TRACE(c.type);
        view = loadSlider(c.type, c.cell);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(QSizeF(view->implicitWidth(), view->implicitHeight()), c.cell);
        EXPECT_EQ(find("face")->width(), c.face);
        EXPECT_EQ(find("connector")->size(), c.connector);
    }
}

// The gap from 54° to 126° is 72° wide and centred on 90°, straight down, so the arc's usable
// sweep is 360 − 72 = 288°. The angle 360 is the same point as 0, on the right.
TEST_F(ParameterSliderView, DrawsTheValueArcOpenAtTheBottom) {
    // At 0 there is no arc; the ring is the face's colour all round but for the pointer.
    ASSERT_NE(loadSlider("dial", {62, 62}), nullptr);
    QImage picture = grab();
    for (double angle : {180.0, 270.0, 360.0, 30.0})
        EXPECT_FALSE(showsValueAt(picture, onRing(angle))) << angle;

    // At 1 the arc runs all round but the gap between 54° and 126°.
    model.setPosition(1.0);
    // The view is regrabbed without a reload, so this also checks that the dial redraws when the
    // model changes.
    picture = grab();
    for (double angle : {140.0, 200.0, 270.0, 340.0, 40.0})
        EXPECT_TRUE(showsValueAt(picture, onRing(angle))) << angle;
    // All three angles lie inside the bottom gap, so they stay the face colour even at full value.
    for (double angle : {70.0, 90.0, 110.0})
        EXPECT_FALSE(showsValueAt(picture, onRing(angle))) << angle;
}

// At 0.5 a symmetric dial has no arc, so the upper ring from 200° to 340° shows no value. Only the
// pointer marks the top.
TEST_F(ParameterSliderView, PointsASymmetricDialAtTheMiddleStraightUp) {
    model.symmetric = true;
    model.setPosition(0.5);
    ASSERT_NE(loadSlider("dial", {62, 62}), nullptr);
    const QImage picture = grab();
    // Row 14 is 17 px above the centre. Columns 30 and 31 straddle the centre line, so the thin
    // pointer may fall on either one. Column 24 and the point at row 46 below the centre must stay
    // within 10 of the face.
    const QColor face = theme().controlBackground().toQColor();
    for (double angle : {200.0, 250.0, 290.0, 340.0})
        EXPECT_FALSE(showsValueAt(picture, onRing(angle))) << angle;
    // The pointer, a thin line, marks the column above the centre (31, 31) and no other.
    EXPECT_GT(distance(picture.pixelColor(31, 14), face) +
                  distance(picture.pixelColor(30, 14), face),
              100);
    EXPECT_LT(distance(picture.pixelColor(24, 14), face), 10);
    EXPECT_LT(distance(picture.pixelColor(31, 46), face), 10);
}

// The handle travels 160 − 24 = 136. At 0.5 the handle spans 68 to 92, so the bar starts at its
// right edge, 92. Its width is 0.25 × 136 = 34, and x = 109 is the bar's middle.
TEST_F(ParameterSliderView, ShowsTheModulationBesideTheHandleAndAroundTheDial) {
    model.setPosition(0.5);
    model.setModulation(0.25);
    ASSERT_NE(loadSlider("horizontal", {160, 44}), nullptr);
    QQuickItem* bar = find("modulationBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(rectOf(bar), QRectF(92, 10, 34, 2));
    EXPECT_LT(distance(pixel({109, 10}), theme().parameterValue().toQColor()), 4);

    // The overlay follows the modulation frame by frame.
    model.setModulation(0.0);
    // qWaitFor polls until the width reaches 0 or its default timeout runs out. The bar is
    // animated, not updated at once.
    EXPECT_TRUE(QTest::qWaitFor([bar] { return bar->width() == 0.0; }));

    // The modulation is changed while the horizontal view is still loaded, so the dial below reads
    // it at load. 0.5 of the 288° sweep puts the value at 126 + 144 = 270°. A modulation of −0.5
    // then sweeps 144° back from there to 126°.
    model.setModulation(-0.5);
    ASSERT_NE(loadSlider("dial", {62, 62}), nullptr);
    auto* geometry = host().view()->property("geometry").value<ParameterSliderGeometry*>();
    EXPECT_EQ(geometry->modulationArcStart(), 126.0);
    EXPECT_EQ(geometry->modulationArcSweep(), 144.0);
    model.setModulation(0.0);
    EXPECT_TRUE(QTest::qWaitFor([geometry] { return geometry->modulationArcSweep() == 0.0; }));
}

/// A cutoff-like parameter from 0 to 1 in a slider with its button.
class SliderWithButtonView : public QmlViewTest {
protected:
    // The parameter runs from 0 to 1 and starts at 0.25. That is also where the double-click reset
    // test expects the value to land.
    void SetUp() override {
        parameter = makeNumericParameter(ParameterUnit::decimal, 0.0f, 1.0f, 0.25f);
        parameter->setValue(0.25f);
        viewModel.setParameter(parameter);
    }
    // The window of 400 × 120 is larger than the 244 × 44 unit, so the click at {300, 100} in the
    // triple-click test lands outside it.
    QQuickItem* loadUnit() {
        return load("import Vemo.Controls\nParameterSliderWithButton { layout: \"leading\" }",
                    {400, 120}, withParameter(viewModel));
    }
    // The gesture is reached through the root's "slider" property, so this only works after
    // loadUnit().
    ParameterGesture* gesture() {
        auto* slider = host().view()->property("slider").value<QQuickItem*>();
        return slider->property("gesture").value<ParameterGesture*>();
    }
    /// The point of the slider's track at that position, in the window.
    QPointF onTrack(double position) const { return {84 + 12 + position * 136, 22}; }

    std::shared_ptr<AUParameter> parameter;
    AUParameterViewModel viewModel;
};

// The button's 80, a 4-pixel gap (a quarter of the 16-pixel unit) and the slider's 160 add up to
// 244.
TEST_F(SliderWithButtonView, IsTheButtonAQuarterUnitApartFromTheSlider) {
    QQuickItem* view = loadUnit();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(QSizeF(view->implicitWidth(), view->implicitHeight()), QSizeF(244, 44));
    auto* slider = view->property("slider").value<QQuickItem*>();
    auto* button = view->property("button").value<QQuickItem*>();
    EXPECT_EQ(rectOf(button), QRectF(0, 0, 80, 44));
    EXPECT_EQ(rectOf(slider), QRectF(84, 0, 160, 44));
}

TEST_F(SliderWithButtonView, DrawsInTheTouchedColourWhileADragMovesTheValue) {
    ASSERT_NE(loadUnit(), nullptr);
    // x = 94 lies inside the fill at the starting value 0.25, whose handle centre is at 84 + 12 +
    // 0.25 × 136 = 130.
    const QPointF fillPoint(84 + 10, 22);
    EXPECT_LT(distance(pixel(fillPoint), theme().controlForeground().toQColor()), 4);

    // The press lands on the handle at 0.25 (x = 130). Because the range is 0 to 1, the final move
    // to x = 198 sets the value to exactly 0.75.
    press(onTrack(0.25));
    move(onTrack(0.4));
    move(onTrack(0.75));
    EXPECT_TRUE(viewModel.isUpdatingViaUI());
    EXPECT_NEAR(parameter->value(), 0.75, 1e-6);
    EXPECT_LT(distance(pixel(fillPoint),
                       theme().derivedColor(Theme::DerivedColor::touchedControl).toQColor()),
              4);
    // The button shows the value as it moves.
    EXPECT_EQ(find("valueText")->property("text").toString(), viewModel.displayValue());

    // Releasing ends the UI update, and the fill returns to the foreground colour.
    release(onTrack(0.75));
    EXPECT_FALSE(viewModel.isUpdatingViaUI());
    EXPECT_LT(distance(pixel(fillPoint), theme().controlForeground().toQColor()), 4);
}

TEST_F(SliderWithButtonView, ResetsADoubleClickAfterItsWait) {
    ASSERT_NE(loadUnit(), nullptr);
    // The delayed calls are captured instead of running on a timer. The gesture only exists after
    // the load, so the hook is installed here.
    ManualDelayedCalls delayed;
    gesture()->setDelayedCall(delayed.delayedCall());
    parameter->setValue(0.8f);
    // runQueuedCalls lets the view move its handle to 0.8 before the clicks aim there.
    runQueuedCalls();

    click(onTrack(0.8));
    click(onTrack(0.8));
    // The second click only schedules the reset, with a 200 ms wait. The value stays at 0.8 until
    // runAll() fires it.
    ASSERT_EQ(delayed.pending.size(), 1u);
    EXPECT_EQ(delayed.pending[0].milliseconds, 200);
    EXPECT_NEAR(parameter->value(), 0.8, 1e-6);
    delayed.runAll();
    EXPECT_NEAR(parameter->value(), 0.25, 1e-6);
}

TEST_F(SliderWithButtonView, TypesAValueAfterATripleClick) {
    ASSERT_NE(loadUnit(), nullptr);
    ManualDelayedCalls delayed;
    gesture()->setDelayedCall(delayed.delayedCall());
    // All three clicks land on the handle at 0.25. The third opens text entry instead of leaving a
    // double click.
    const auto tripleClick = [this] {
        for (int i = 0; i < 3; ++i) click(onTrack(0.25));
    };

    tripleClick();
    ASSERT_TRUE(viewModel.isInTextInputMode());
    auto* field = find("valueField");
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->hasActiveFocus());
    EXPECT_EQ(field->property("text").toString(), "");
    type("0.5");
    key(Qt::Key_Return);
    EXPECT_FALSE(viewModel.isInTextInputMode());
    EXPECT_NEAR(parameter->value(), 0.5, 1e-6);
    delayed.runAll(); // the triple click took the double click's reset back
    EXPECT_NEAR(parameter->value(), 0.5, 1e-6);

    // A click elsewhere drops what was typed.
    tripleClick();
    ASSERT_NE(find("valueField"), nullptr);
    type("0.9");
    // {300, 100} is outside the 244 × 44 unit. Clicking there leaves text entry and drops the
    // typed "0.9".
    click({300, 100});
    EXPECT_FALSE(viewModel.isInTextInputMode());
    // Queued calls are flushed so that any value write that was queued would already have landed
    // before the check.
    runQueuedCalls();
    EXPECT_NEAR(parameter->value(), 0.5, 1e-6);

    // An empty submit changes nothing. The field opens empty again.
    tripleClick();
    ASSERT_NE(find("valueField"), nullptr);
    EXPECT_EQ(find("valueField")->property("text").toString(), "");
    // Pressing Return on the empty field leaves text entry but writes no value.
    key(Qt::Key_Return);
    EXPECT_FALSE(viewModel.isInTextInputMode());
    runQueuedCalls();
    EXPECT_NEAR(parameter->value(), 0.5, 1e-6);
    EXPECT_EQ(find("valueText")->property("text").toString(), viewModel.displayValue());
}

// The outer container is disabled. The inner one, set to not disabled, does not re-enable the
// slider inside it.
TEST_F(ParameterSliderView, TakesNoInputInsideADisabledContainer) {
    model.setPosition(0.5);
    // The slider reaches `parameter` through parent.parent, the outer container's required
    // property, which withParameter fills.
    QQuickItem* view = load(R"(
import QtQuick
import Vemo.Controls

DisabledParameter {
    disabled: true
    required property var parameter
    DisabledParameter {
        disabled: false
        ParameterSlider { objectName: "slider"; parameter: parent.parent.parameter }
    }
}
)",
                            {160, 44}, withParameter(model));
    ASSERT_NE(view, nullptr);
    auto* slider = find("slider");
    ASSERT_NE(slider, nullptr);
    EXPECT_FALSE(slider->isEnabled());
    press({80, 22});
    move({150, 22});
    release({150, 22});
    // Press, move and release produce no gesture on the model and leave the value at 0.5.
    EXPECT_TRUE(model.gestures.empty());
    EXPECT_EQ(model.value(), 0.5);
    // Half opacity: the handle's ring lies halfway between its colour and the background.
    const QColor ring = pixel({69, 22});
    const QColor full = theme().controlForeground().toQColor();
    const QColor back = theme().background().toQColor();
    EXPECT_GT(distance(ring, full), 30);
    EXPECT_GT(distance(ring, back), 30);
}

} // namespace
} // namespace vemo::test
