/*
 * Derives the button outline's rectangle from the unit length and the width a view sets. A change
 * to either emits layoutChanged, so every derived property is read again.
 */
#include "VemoLibrary/controls/ButtonOutlineGeometry.h"

#include <algorithm>

namespace vemo {

ButtonOutlineGeometry::ButtonOutlineGeometry(QObject* parent) : ControlMeasures(parent) {
    connect(this, &ControlMeasures::unitLengthChanged, this, &ButtonOutlineGeometry::layoutChanged);
}

void ButtonOutlineGeometry::setButtonWidth(double width) {
    if (widthPoints == width) return;
    widthPoints = width;
    Q_EMIT layoutChanged();
}

QRectF ButtonOutlineGeometry::outlineRect() const {
    const double margin = thinLineThickness();
    const double outlineHeight = 1.75 * unitLength();
    // For example, u = 16 and width 100 give a margin of 1 and an outline 28 high in a frame 48
    // high, so the result is (1, 10, 98, 28). A width below two margins gives an outline of width
    // 0, never a negative one.
    return {margin, (height() - outlineHeight) / 2.0, std::max(widthPoints - 2.0 * margin, 0.0),
            outlineHeight};
}

} // namespace vemo
