/*
 * Turns the Euclid view model's pattern and the display's measures into rectangles for QML. dotBox
 * places steps on a circle, dotsOf sizes the dots by step value, and ringRect wraps the current
 * step. Each setter re-emits the notify signals of every property that depends on it, and the
 * model's signals are forwarded so QML rereads dots and ring. With no view model an empty pattern
 * is used, which gives no dots and a hidden ring.
 */
#include "VemoLibrary/editors/midi/EuclidPatternGeometry.h"

#include <QVariantMap>

#include <cmath>
#include <numbers>

namespace vemo {

void EuclidPatternGeometry::setViewModel(EuclidModuleViewModel* viewModel) {
    if (model == viewModel) return;
    // Drops every connection from the previous model to this object, so its signals stop reaching
    // the handlers below.
    if (model) disconnect(model, nullptr, this, nullptr);
    model = viewModel;
    if (model) {
        // A new pattern moves the dots and can change the ring's size or visibility, so both
        // signals fire; a step change moves only the ring.
        connect(model, &EuclidModuleViewModel::patternChanged, this, [this] {
            Q_EMIT dotsChanged();
            Q_EMIT ringChanged();
        });
        connect(model, &EuclidModuleViewModel::currentStepChanged, this,
                &EuclidPatternGeometry::ringChanged);
    }
    Q_EMIT viewModelChanged();
    Q_EMIT dotsChanged();
    Q_EMIT ringChanged();
}

void EuclidPatternGeometry::setTheme(Theme* theme) {
    if (themeObject == theme) return;
    disconnect(themeConnection);
    themeObject = theme;
    if (theme)
        themeConnection =
            connect(theme, &Theme::changed, this, &EuclidPatternGeometry::themeChanged);
    Q_EMIT themeChanged();
}

QColor EuclidPatternGeometry::ringColor() const {
    return themeObject ? ringColor(*themeObject) : QColor(Qt::white);
}

QColor EuclidPatternGeometry::ringColor(const Theme& theme) {
    return theme.background().contrastingColor().toQColor();
}

void EuclidPatternGeometry::setMeasure(double& measure, double value) {
    if (measure == value) return;
    measure = value;
    Q_EMIT measuresChanged();
    Q_EMIT dotsChanged();
    Q_EMIT ringChanged();
}

void EuclidPatternGeometry::setSize(double size) {
    setMeasure(side, size);
}
void EuclidPatternGeometry::setUnitLength(double unitLength) {
    setMeasure(u, unitLength);
}
void EuclidPatternGeometry::setThinLineThickness(double thickness) {
    setMeasure(thin, thickness);
}
void EuclidPatternGeometry::setThickLineThickness(double thickness) {
    setMeasure(thick, thickness);
}

QRectF EuclidPatternGeometry::circleRect() const {
    // The circle's path lies half a line inside this rect, on the radius dotBox uses. With size
    // 100, u 16 and thin 1, the inset is 7.5, the rect is 85 wide and the path radius is 42, the
    // same as the dots.
    const double inset = 0.5 * u - thin / 2;
    return {inset, inset, side - 2 * inset, side - 2 * inset};
}

QRectF EuclidPatternGeometry::dotBox(int32_t step, int32_t numberOfSteps, double size,
                                     double unitLength) {
    const double radius = size / 2 - 0.5 * unitLength;
    // Step 0 at the top, the steps following clockwise (y grows downwards).
    const double angle = (2.0 * step / numberOfSteps - 0.5) * std::numbers::pi;
    const double centreX = size / 2 + radius * std::cos(angle);
    const double centreY = size / 2 + radius * std::sin(angle);
    const double dot = 0.75 * unitLength;
    return {centreX - dot / 2, centreY - dot / 2, dot, dot};
}

std::vector<EuclidPatternGeometry::Dot> EuclidPatternGeometry::dotsOf(const EuclidPattern& pattern,
                                                                      double size,
                                                                      double unitLength,
                                                                      double thinLineThickness) {
    std::vector<Dot> dots;
    for (int32_t step = 0; step < pattern.numberOfSteps; ++step) {
        const int value = pattern.stepValue(step);
        if (value == 3) continue;
        QRectF box = dotBox(step, pattern.numberOfSteps, size, unitLength);
        // An accented dot grows by one thin line on each side: u 16 gives a 12-wide dot, 14 wide
        // when accented.
        if (value == 2)
            box.adjust(-thinLineThickness, -thinLineThickness, thinLineThickness,
                       thinLineThickness);
        dots.push_back({box, value});
    }
    return dots;
}

QVariantList EuclidPatternGeometry::dots() const {
    QVariantList list;
    for (const Dot& dot : dotsOf(pattern(), side, u, thin))
        list.append(QVariantMap{{QStringLiteral("x"), dot.box.x()},
                                {QStringLiteral("y"), dot.box.y()},
                                {QStringLiteral("size"), dot.box.width()},
                                {QStringLiteral("kind"), dot.kind}});
    return list;
}

bool EuclidPatternGeometry::isRingVisible() const {
    return pattern().hasCurrentStep();
}

QRectF EuclidPatternGeometry::ringRect() const {
    const EuclidPattern shown = pattern();
    if (!shown.hasCurrentStep()) return {};
    QRectF box = dotBox(shown.currentStep, shown.numberOfSteps, side, u);
    // The ring sits on the edge of its dot, grown with an accented one.
    const double grow = (shown.stepValue(shown.currentStep) == 2 ? thin : 0.0) + thick / 2;
    return box.adjusted(-grow, -grow, grow, grow);
}

} // namespace vemo
