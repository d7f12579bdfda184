#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <QtQmlIntegration/qqmlintegration.h>

#include <vector>

namespace vemo {

/// The sampling grid of a function graph, apart from the record type its curve is computed
/// from: `pixelCount` sample intervals across x from 0 to 1 (one per device pixel), and the
/// points of the last frame. It does not announce new points: the graph's view pulls a frame
/// with update() at every display refresh and reads them.
class FunctionGraphViewModelBase : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Function graphs are made by their editors")

    /// Setting a new count resamples the grid: pixelCount + 1 points (truncated) evenly from 0
    /// to 1, all at y 0. A count that is not finite and positive is ignored.
    Q_PROPERTY(double pixelCount READ pixelCount WRITE setPixelCount NOTIFY pixelCountChanged)
    /// 1 / pixelCount after each resampling; 1 before the first.
    Q_PROPERTY(double functionStep READ functionStep NOTIFY pixelCountChanged)

public:
    struct Point {
        double x = 0.0;
        double y = 0.0;
    };

    explicit FunctionGraphViewModelBase(QObject* parent = nullptr) : QObject(parent) {}

    double pixelCount() const { return count; }
    void setPixelCount(double pixelCount);
    double functionStep() const { return step; }
    const std::vector<Point>& points() const { return graphPoints; }
    /// The points of the last frame whose y is finite, for drawing: the others are skipped.
    Q_INVOKABLE QList<QPointF> drawablePoints() const;

    /// One frame: pulls the record once and evaluates the curve at every point's x, in place.
    Q_INVOKABLE virtual void update() = 0;

Q_SIGNALS:
    void pixelCountChanged();

protected:
    std::vector<Point> graphPoints;
    double step = 1.0;

private:
    double count = 0.0;
};

} // namespace vemo
