/*
 * Computes the perform strip's geometry from the window measures and the inherited unit length u
 * and touch target t. Each setter emits layoutChanged only on a real change, and changes of u or t
 * also emit it. Every derived value is recomputed on read: the slot size from a throwaway dial
 * geometry, the gaps from the insets, the row width from those and the slot count, and the slot
 * positions by centring the row in the content width.
 */
#include "VemoLibrary/screens/PerformViewLayout.h"

#include "VemoLibrary/controls/ParameterSliderWithButtonGeometry.h"

#include <QSizeF>

#include <algorithm>
#include <cmath>

namespace vemo {

namespace {

/// The slot's control: a dial with its title button above it.
QSizeF slotSize(const ControlMeasures& measures) {
    // A fresh geometry is made on each call from the current measures, so the size always matches
    // the current u and t.
    ParameterSliderWithButtonGeometry geometry;
    geometry.setUnitLength(measures.unitLength());
    geometry.setTouchTarget(measures.touchTarget());
    geometry.setLayoutKind(ParameterSliderWithButtonGeometry::Layout::top);
    geometry.setSliderType(ParameterSliderType::dial);
    return {geometry.width(), geometry.height()};
}

} // namespace

PerformViewLayout::PerformViewLayout(QObject* parent) : ControlMeasures(parent) {
    connect(this, &ControlMeasures::unitLengthChanged, this, &PerformViewLayout::layoutChanged);
    connect(this, &ControlMeasures::touchTargetChanged, this, &PerformViewLayout::layoutChanged);
}

void PerformViewLayout::setSlotCount(int slotCount) {
    // Negative counts are treated as zero.
    slotCount = std::max(slotCount, 0);
    if (count == slotCount) return;
    count = slotCount;
    Q_EMIT layoutChanged();
}

void PerformViewLayout::setMeasure(double& field, double value) {
    // Shared by the four width setters: non-finite values are dropped, and equal ones emit
    // nothing.
    if (!std::isfinite(value) || field == value) return;
    field = value;
    Q_EMIT layoutChanged();
}

void PerformViewLayout::setWindowWidth(double width) {
    setMeasure(window, width);
}

void PerformViewLayout::setPresetBrowserWidth(double width) {
    setMeasure(browser, width);
}

void PerformViewLayout::setPresetBrowserVisible(bool visible) {
    if (browserVisible == visible) return;
    browserVisible = visible;
    Q_EMIT layoutChanged();
}

void PerformViewLayout::setLeadingInset(double inset) {
    setMeasure(leading, inset);
}

void PerformViewLayout::setTrailingInset(double inset) {
    setMeasure(trailing, inset);
}

double PerformViewLayout::height() const {
    return count > 0 ? 5.625 * unitLength() + touchTarget() : 0.0;
}

double PerformViewLayout::slotWidth() const {
    return slotSize(*this).width();
}

double PerformViewLayout::slotHeight() const {
    return slotSize(*this).height();
}

double PerformViewLayout::leadingGap() const {
    const double half = unitLength() / 2.0;
    // The leading inset counts as 0 while the browser is visible. Example: u = 8 and an inset of
    // 20 give max(20, 4) − 4 = 16. An inset under u/2 gives 0, because the slot's own u/2 margin
    // already covers it.
    return std::max(browserVisible ? 0.0 : leading, half) - half;
}

double PerformViewLayout::trailingGap() const {
    const double half = unitLength() / 2.0;
    return std::max(trailing, half) - half;
}

double PerformViewLayout::rowWidth() const {
    // Each slot adds its width plus a full u, which is the u/2 margin on either side.
    return leadingGap() + count * (slotWidth() + unitLength()) + trailingGap();
}

double PerformViewLayout::contentWidth() const {
    // Example: window 1000, browser 300 and u = 8 give max(700, 128) = 700. A wider row makes the
    // content that wide, so it scrolls.
    const double visible = std::max(window - browser, 16.0 * unitLength());
    return std::max(visible, rowWidth());
}

QList<double> PerformViewLayout::slotPositions() const {
    QList<double> positions;
    const double half = unitLength() / 2.0;
    // The row's surplus is split evenly between both sides; x then marks where the first slot's
    // margin begins.
    double x = (contentWidth() - rowWidth()) / 2.0 + leadingGap();
    const double slot = slotWidth();
    for (int i = 0; i < count; ++i) {
        positions.append(x + half);
        // 2 × half is u, the two margins of one slot.
        x += slot + 2.0 * half;
    }
    return positions;
}

} // namespace vemo
