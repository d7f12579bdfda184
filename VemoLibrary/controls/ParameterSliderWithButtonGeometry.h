#pragma once

#include "VemoLibrary/controls/ControlMeasures.h"
#include "VemoLibrary/controls/ParameterSliderType.h"

#include <QRectF>
#include <QString>
#include <QVariant>

namespace vemo {

/// Where a slider or dial and its parameter button stand in a slider with button, in the view's
/// own coordinates:
///
/// - "top": the button above the control, both centred across, no gap (the spacing is not
///   used);
/// - "leading": the button, the gap, the control, centred along the height;
/// - "trailing": the control, the gap, the button.
///
/// The gap is `spacing` when given, else 0.25 u beside a horizontal slider and none beside
/// anything else. The button is `labelWidth` wide (5 u when none is given) and a touch target
/// high; the control takes its kind's cell.
class ParameterSliderWithButtonGeometry : public ControlMeasures {
    Q_OBJECT
    QML_ELEMENT

    /// "top", "leading" or "trailing"; other names are ignored.
    Q_PROPERTY(QString layout READ layout WRITE setLayout NOTIFY layoutChanged)
    /// The control's kind by its name ("horizontal", "smallDial" ...).
    Q_PROPERTY(QString sliderType READ sliderTypeName WRITE setSliderTypeName NOTIFY layoutChanged)
    /// The slider's track length in points; 0 means 10 u.
    Q_PROPERTY(double sliderLength READ sliderLength WRITE setSliderLength NOTIFY layoutChanged)
    /// The gap in points, or undefined for the kind's default.
    Q_PROPERTY(QVariant spacing READ spacing WRITE setSpacing NOTIFY layoutChanged)
    /// The button's label width in points; 0 for the default.
    Q_PROPERTY(double labelWidth READ labelWidth WRITE setLabelWidth NOTIFY layoutChanged)

    Q_PROPERTY(double width READ width NOTIFY layoutChanged)
    Q_PROPERTY(double height READ height NOTIFY layoutChanged)
    Q_PROPERTY(double gap READ gap NOTIFY layoutChanged)
    Q_PROPERTY(QRectF buttonRect READ buttonRect NOTIFY layoutChanged)
    Q_PROPERTY(QRectF sliderRect READ sliderRect NOTIFY layoutChanged)

public:
    enum class Layout { top, leading, trailing };

    explicit ParameterSliderWithButtonGeometry(QObject* parent = nullptr);

    QString layout() const;
    void setLayout(const QString& name);
    Layout layoutKind() const { return kind; }
    void setLayoutKind(Layout layout);
    QString sliderTypeName() const { return parameterSliderTypeName(type); }
    /// An unknown name is ignored.
    void setSliderTypeName(const QString& name);
    ParameterSliderType sliderType() const { return type; }
    void setSliderType(ParameterSliderType sliderType);
    double sliderLength() const { return length; }
    void setSliderLength(double sliderLength);
    QVariant spacing() const { return givenSpacing; }
    void setSpacing(const QVariant& spacing);
    double labelWidth() const { return givenLabelWidth; }
    void setLabelWidth(double labelWidth);

    double width() const;
    double height() const;
    double gap() const;
    QRectF buttonRect() const;
    QRectF sliderRect() const;

Q_SIGNALS:
    void layoutChanged();

private:
    QSizeF buttonSize() const;
    QSizeF sliderSize() const;

    Layout kind = Layout::leading;
    ParameterSliderType type = ParameterSliderType::horizontal;
    double length = 0.0;
    QVariant givenSpacing;
    double givenLabelWidth = 0.0;
};

} // namespace vemo
