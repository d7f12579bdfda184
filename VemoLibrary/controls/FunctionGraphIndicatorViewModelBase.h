#pragma once

#include <QObject>
#include <QPointF>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace vemo {

/// The dot that travels over a function graph, apart from its record type: each frame pulls
/// the module's current position on its curve.
class FunctionGraphIndicatorViewModelBase : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Function graph indicators are made by their editors")

public:
    explicit FunctionGraphIndicatorViewModelBase(QObject* parent = nullptr) : QObject(parent) {}

    /// The record's x and y now.
    virtual QPointF position() const = 0;
    /// The dot's offset from the centre of its frame for one frame: (x × xMultiplier +
    /// xOffset, y × yMultiplier + yOffset), y down. None when a coordinate is not finite: the
    /// dot is not drawn.
    std::optional<QPointF> offset(double xMultiplier, double xOffset, double yMultiplier,
                                  double yOffset) const;
    /// offset() for a view: undefined when the dot is not drawn.
    Q_INVOKABLE QVariant pullOffset(double xMultiplier, double xOffset, double yMultiplier,
                                    double yOffset) const;
};

} // namespace vemo
