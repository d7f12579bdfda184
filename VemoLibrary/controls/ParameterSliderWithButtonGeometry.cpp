/*
 * Places a parameter button and its slider or dial inside one view for QML. It stores the layout
 * kind, the slider type, the track length, the spacing and the label width. Each setter emits
 * layoutChanged only on a real change, and unit-length and touch-target changes are forwarded to
 * that same signal. Width, height, gap and both rectangles are therefore computed afresh on every
 * read. The sizes come from ParameterButtonModel::labelWidthFor and from the slider's
 * ParameterSliderMeasures cell.
 */
#include "VemoLibrary/controls/ParameterSliderWithButtonGeometry.h"

#include "VemoLibrary/controls/ParameterButtonModel.h"
#include "VemoLibrary/controls/ParameterSliderMeasures.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vemo {

namespace {

// The order must match the Layout enum: layout() indexes this array by the enum value, and
// setLayout casts the array index back to the enum.
constexpr std::array<const char*, 3> layoutNames{"top", "leading", "trailing"};

} // namespace

ParameterSliderWithButtonGeometry::ParameterSliderWithButtonGeometry(QObject* parent)
    : ControlMeasures(parent) {
    // Every derived property depends on u and t but notifies only through layoutChanged, so
    // changes to those two must re-emit it.
    connect(this, &ControlMeasures::unitLengthChanged, this,
            &ParameterSliderWithButtonGeometry::layoutChanged);
    connect(this, &ControlMeasures::touchTargetChanged, this,
            &ParameterSliderWithButtonGeometry::layoutChanged);
}

QString ParameterSliderWithButtonGeometry::layout() const {
    return QString::fromLatin1(layoutNames[static_cast<std::size_t>(kind)]);
}

void ParameterSliderWithButtonGeometry::setLayout(const QString& name) {
    // An unknown name leaves the layout as it is and emits nothing.
    for (std::size_t i = 0; i < layoutNames.size(); ++i)
        if (name == QLatin1String(layoutNames[i])) return setLayoutKind(static_cast<Layout>(i));
}

void ParameterSliderWithButtonGeometry::setLayoutKind(Layout layout) {
    if (kind == layout) return;
    kind = layout;
    Q_EMIT layoutChanged();
}

void ParameterSliderWithButtonGeometry::setSliderTypeName(const QString& name) {
    if (const auto named = parameterSliderTypeFromName(name)) setSliderType(*named);
}

void ParameterSliderWithButtonGeometry::setSliderType(ParameterSliderType sliderType) {
    if (type == sliderType) return;
    type = sliderType;
    Q_EMIT layoutChanged();
}

void ParameterSliderWithButtonGeometry::setSliderLength(double sliderLength) {
    if (length == sliderLength) return;
    length = sliderLength;
    Q_EMIT layoutChanged();
}

void ParameterSliderWithButtonGeometry::setSpacing(const QVariant& spacing) {
    // An invalid variant (undefined in QML) selects the default gap in gap().
    if (givenSpacing == spacing) return;
    givenSpacing = spacing;
    Q_EMIT layoutChanged();
}

void ParameterSliderWithButtonGeometry::setLabelWidth(double labelWidth) {
    if (givenLabelWidth == labelWidth) return;
    givenLabelWidth = labelWidth;
    Q_EMIT layoutChanged();
}

QSizeF ParameterSliderWithButtonGeometry::buttonSize() const {
    return {ParameterButtonModel::labelWidthFor(givenLabelWidth, unitLength()), touchTarget()};
}

QSizeF ParameterSliderWithButtonGeometry::sliderSize() const {
    return ParameterSliderMeasures::of(type, unitLength(), touchTarget(), length).cell;
}

double ParameterSliderWithButtonGeometry::gap() const {
    // The top layout never uses the spacing, even when one is given.
    if (kind == Layout::top) return 0.0;
    bool isNumber = false;
    const double given = givenSpacing.toDouble(&isNumber);
    // A spacing counts only when it converts to a finite number. Otherwise the kind's default
    // applies, which is 2 for a horizontal slider at u = 8 and 0 for anything else.
    if (givenSpacing.isValid() && isNumber && std::isfinite(given)) return given;
    return ParameterSliderMeasures::of(type, unitLength(), touchTarget(), length)
        .defaultButtonSpacing;
}

double ParameterSliderWithButtonGeometry::width() const {
    const QSizeF button = buttonSize();
    const QSizeF slider = sliderSize();
    // Top stacks the two parts, so the width is the wider one; side by side it is their sum. For
    // example, a 40-wide button, a gap of 2 and an 80-wide slider give 122.
    if (kind == Layout::top) return std::max(button.width(), slider.width());
    return button.width() + gap() + slider.width();
}

double ParameterSliderWithButtonGeometry::height() const {
    const QSizeF button = buttonSize();
    const QSizeF slider = sliderSize();
    if (kind == Layout::top) return button.height() + slider.height();
    return std::max(button.height(), slider.height());
}

QRectF ParameterSliderWithButtonGeometry::buttonRect() const {
    const QSizeF button = buttonSize();
    switch (kind) {
    case Layout::top:
        // The button is centred across the total width and sits at the top.
        return {QPointF{(width() - button.width()) / 2.0, 0.0}, button};
    case Layout::leading:
        return {QPointF{0.0, (height() - button.height()) / 2.0}, button};
    case Layout::trailing:
        // In the trailing layout the button follows the slider's cell and the gap.
        return {QPointF{sliderSize().width() + gap(), (height() - button.height()) / 2.0}, button};
    }
    // Reached only by a Layout value outside the three cases; it yields an empty rectangle.
    return {};
}

QRectF ParameterSliderWithButtonGeometry::sliderRect() const {
    const QSizeF slider = sliderSize();
    switch (kind) {
    case Layout::top:
        // The slider starts directly below the button, with no gap.
        return {QPointF{(width() - slider.width()) / 2.0, buttonSize().height()}, slider};
    case Layout::leading:
        return {QPointF{buttonSize().width() + gap(), (height() - slider.height()) / 2.0}, slider};
    case Layout::trailing:
        return {QPointF{0.0, (height() - slider.height()) / 2.0}, slider};
    }
    return {};
}

} // namespace vemo
