#pragma once

#include "VemoLibrary/controls/ControlMeasures.h"

#include <QRectF>

namespace vemo {

/// The label of the trigger and of the two-state parameter button: a title inside a thin rounded
/// outline, the outline as wide as the button less a thin line on each side and 1.75 u high,
/// centred in a frame `buttonWidth` wide and 3 u high. The whole frame takes touches.
class ButtonOutlineGeometry : public ControlMeasures {
    Q_OBJECT
    QML_ELEMENT

    /// Points.
    Q_PROPERTY(double buttonWidth READ buttonWidth WRITE setButtonWidth NOTIFY layoutChanged)
    Q_PROPERTY(double width READ buttonWidth NOTIFY layoutChanged)
    Q_PROPERTY(double height READ height NOTIFY layoutChanged)
    /// The outline's middle line is drawn `lineWidth` wide inside this rectangle.
    Q_PROPERTY(QRectF outlineRect READ outlineRect NOTIFY layoutChanged)
    Q_PROPERTY(double cornerRadius READ cornerRadius NOTIFY layoutChanged)
    Q_PROPERTY(double lineWidth READ lineWidth NOTIFY layoutChanged)

public:
    explicit ButtonOutlineGeometry(QObject* parent = nullptr);

    double buttonWidth() const { return widthPoints; }
    void setButtonWidth(double width);
    double height() const { return 3.0 * unitLength(); }
    QRectF outlineRect() const;
    /// The theme's common corner radius, 0.5 u.
    double cornerRadius() const { return 0.5 * unitLength(); }
    double lineWidth() const { return thinLineThickness(); }

Q_SIGNALS:
    void layoutChanged();

private:
    double widthPoints = 0.0;
};

} // namespace vemo
