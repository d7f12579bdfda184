#include "VemoLibrary/editors/modulation/HorizontalSegment.h"

#include "VemoLibrary/editors/modulation/ExponentialSegment.h"

namespace vemo {

QPainterPath HorizontalSegment::path(const QRectF& frame) const {
    const double y = frame.top() + frame.height() * (1.0 - level);
    return strokedOutline(QPolygonF({QPointF(frame.left(), y), QPointF(frame.right(), y)}),
                          thickness);
}

} // namespace vemo
