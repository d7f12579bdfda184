/*
 * Resamples a function graph's grid when its pixel count changes and gives the view the last
 * frame's finite points; a derived model's update() fills each point's y in between.
 */
#include "VemoLibrary/controls/FunctionGraphViewModelBase.h"

#include <cmath>

namespace vemo {

void FunctionGraphViewModelBase::setPixelCount(double pixelCount) {
    if (pixelCount == count || !std::isfinite(pixelCount) || pixelCount <= 0.0) return;
    count = pixelCount;
    step = 1.0 / pixelCount;
    // A count of 4 gives 5 points at x 0, 0.25 … 1 and a step of 0.25; a count below 1 gives a
    // single point at x 0.
    const auto n = static_cast<std::size_t>(std::trunc(pixelCount + 1.0));
    std::vector<Point> points(n);
    for (std::size_t i = 0; i < n; ++i)
        points[i].x = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0.0;
    graphPoints = std::move(points);
    Q_EMIT pixelCountChanged();
}

QList<QPointF> FunctionGraphViewModelBase::drawablePoints() const {
    QList<QPointF> drawable;
    drawable.reserve(static_cast<qsizetype>(graphPoints.size()));
    for (const Point& point : graphPoints)
        if (std::isfinite(point.y)) drawable.append({point.x, point.y});
    return drawable;
}

} // namespace vemo
