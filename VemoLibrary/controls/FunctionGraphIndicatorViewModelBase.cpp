/*
 * Turns the subclass's current position into the dot's offset within its frame. The dot is hidden
 * whenever the scaled result is not finite.
 */
#include "VemoLibrary/controls/FunctionGraphIndicatorViewModelBase.h"

#include <cmath>

namespace vemo {

std::optional<QPointF> FunctionGraphIndicatorViewModelBase::offset(double xMultiplier,
                                                                   double xOffset,
                                                                   double yMultiplier,
                                                                   double yOffset) const {
    const QPointF data = position();
    // For example, position (0.5, 2) with multipliers 100 and −10 and offsets −50 and 0 gives (0,
    // −20). A finite position can still overflow to infinity here; that hides the dot too.
    const QPointF shifted{data.x() * xMultiplier + xOffset, data.y() * yMultiplier + yOffset};
    if (!std::isfinite(shifted.x()) || !std::isfinite(shifted.y())) return std::nullopt;
    return shifted;
}

QVariant FunctionGraphIndicatorViewModelBase::pullOffset(double xMultiplier, double xOffset,
                                                         double yMultiplier, double yOffset) const {
    const auto shifted = offset(xMultiplier, xOffset, yMultiplier, yOffset);
    // An invalid QVariant is what a view receives when offset() finds no point.
    return shifted ? QVariant(*shifted) : QVariant();
}

} // namespace vemo
