/*
 * Holds a top colour, a base colour and an opacity, and exposes their blend to QML as a read-only
 * mixed colour. The three setters share one changed signal, so any edit also notifies mixed, which
 * the static mix recomputes on each read rather than caching.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QtQmlIntegration/qqmlintegration.h>

namespace vemo {

/// A colour laid over another with an opacity, as one opaque colour: each component is
/// base + (color − base) × opacity. Editors tint faces and dots with it.
class MixedColor : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(QColor base READ base WRITE setBase NOTIFY changed)
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity NOTIFY changed)
    Q_PROPERTY(QColor mixed READ mixed NOTIFY changed)

public:
    explicit MixedColor(QObject* parent = nullptr) : QObject(parent) {}

    QColor color() const { return top; }
    void setColor(const QColor& color) {
        // Equal values return early, so a binding that writes back the same colour does not raise
        // changed again.
        if (top == color) return;
        top = color;
        Q_EMIT changed();
    }
    QColor base() const { return bottom; }
    void setBase(const QColor& base) {
        if (bottom == base) return;
        bottom = base;
        Q_EMIT changed();
    }
    double opacity() const { return amount; }
    void setOpacity(double opacity) {
        if (amount == opacity) return;
        amount = opacity;
        Q_EMIT changed();
    }
    QColor mixed() const { return mix(top, bottom, amount); }

    // Blends each channel in floats, alpha included: base black, colour white and opacity 0.25
    // give 0 + (1 − 0) × 0.25 = 0.25 grey.
    static QColor mix(const QColor& color, const QColor& base, double opacity) {
        const auto blend = [opacity](float over, float under) {
            return under + (over - under) * static_cast<float>(opacity);
        };
        return QColor::fromRgbF(
            blend(color.redF(), base.redF()), blend(color.greenF(), base.greenF()),
            blend(color.blueF(), base.blueF()), blend(color.alphaF(), base.alphaF()));
    }

Q_SIGNALS:
    void changed();

private:
    QColor top;
    QColor bottom;
    // Starts at 1, so mixed equals color until an opacity is set.
    double amount = 1.0;
};

} // namespace vemo
