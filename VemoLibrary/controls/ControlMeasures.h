#pragma once

#include <QObject>
#include <QtQmlIntegration/qqmlintegration.h>

namespace vemo {

/// The two layout measures a control's logic needs, bound by its view from the theme: the unit
/// length u (16 points at 100 % zoom) and the touch target (2.75 u). The other measures the
/// controls use are fixed multiples of u.
class ControlMeasures : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A base of the control logic objects")

    Q_PROPERTY(double unitLength READ unitLength WRITE setUnitLength NOTIFY unitLengthChanged)
    Q_PROPERTY(double touchTarget READ touchTarget WRITE setTouchTarget NOTIFY touchTargetChanged)

public:
    explicit ControlMeasures(QObject* parent = nullptr) : QObject(parent) {}

    /// Points; 16 until a view sets it.
    double unitLength() const { return u; }
    void setUnitLength(double unitLength);
    /// Points; 44 until a view sets it.
    double touchTarget() const { return target; }
    void setTouchTarget(double touchTarget);

    /// A normal slider handle: 1.5 u.
    double normalHandleWidth() const { return 1.5 * u; }
    /// A small handle: 0.375 u.
    double smallHandleWidth() const { return 0.375 * u; }
    /// A thin line: 0.0625 u.
    double thinLineThickness() const { return 0.0625 * u; }

Q_SIGNALS:
    void unitLengthChanged();
    void touchTargetChanged();

private:
    double u = 16.0;
    double target = 44.0;
};

} // namespace vemo
