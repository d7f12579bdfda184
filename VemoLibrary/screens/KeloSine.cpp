/*
 * Builds the closed wave path for a rectangle by sampling a raised cosine at one-point steps.
 */
#include "VemoLibrary/screens/KeloSine.h"

#include <cmath>
#include <numbers>

namespace vemo {

QPainterPath KeloSine::path(const QRectF& rect) {
    const double minX = rect.left();
    const double maxX = rect.right();
    const double minY = rect.top();
    const double midY = rect.center().y();
    const double width = rect.width();
    const double height = rect.height();

    QPainterPath wave;
    wave.moveTo(minX, midY);
    wave.lineTo(minX, minY);
    // A zero or negative width skips sampling, leaving only the edge segments and the closing
    // line.
    if (width > 0.0) {
        // Counting whole steps keeps the points exact however wide the rectangle is.
        for (long step = 0;; ++step) {
            const double x = minX + static_cast<double>(step);
            if (x > maxX) break;
            const double phase = 2.0 * std::numbers::pi * (x - minX) / width;
            // Halfway across, the phase is π and the cosine is −1, so y reaches minY + height, the
            // bottom edge. At the left end y is minY.
            wave.lineTo(x, minY + height * (0.5 - 0.5 * std::cos(phase)));
        }
    }
    wave.lineTo(maxX, midY);
    wave.closeSubpath();
    return wave;
}

} // namespace vemo
