#pragma once

#include "VemoLibrary/controls/ControlMeasures.h"

#include <QRectF>
#include <QString>

namespace vemo {

/// The arrangement of a pop-up list's title and button in one of four layouts, in the view's
/// own coordinates:
///
/// - "noTitle": the button alone, `width` wide;
/// - "top": the title (a line u high, centred, standing on the bottom of the upper half touch
///   target) above the button, both `width` wide, the two centred in a view 4 u high;
/// - "leading", "trailing": the title (`titleWidth` wide, its text against the button) before or
///   after the button (`buttonWidth` wide), (touch target − 1.5 u) / 2 apart.
///
/// The button is a touch target high; behind it, centred, a capsule as wide as the button and
/// `capsuleHeight` high (1.5 u when none is given). Its label is the text and a chevron 0.25 u
/// apart, inset 0.125 u on both sides.
class VemoPopUpListGeometry : public ControlMeasures {
    Q_OBJECT
    QML_ELEMENT

    /// "noTitle", "top", "leading" or "trailing"; other names are ignored.
    Q_PROPERTY(QString layout READ layout WRITE setLayout NOTIFY layoutChanged)
    /// The width of the "noTitle" and "top" layouts, points.
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY layoutChanged)
    /// The title's and the button's widths in the "leading" and "trailing" layouts, points.
    Q_PROPERTY(double titleWidth READ titleWidth WRITE setTitleWidth NOTIFY layoutChanged)
    Q_PROPERTY(double buttonWidth READ buttonWidth WRITE setButtonWidth NOTIFY layoutChanged)
    /// The capsule's height in points; 0 or less for 1.5 u.
    Q_PROPERTY(double capsuleHeight READ capsuleHeight WRITE setCapsuleHeight NOTIFY layoutChanged)

    Q_PROPERTY(double viewWidth READ viewWidth NOTIFY layoutChanged)
    Q_PROPERTY(double viewHeight READ viewHeight NOTIFY layoutChanged)
    Q_PROPERTY(bool hasTitle READ hasTitle NOTIFY layoutChanged)
    /// The title's line; its text stands at `titleAlignment` (a Qt horizontal alignment).
    Q_PROPERTY(QRectF titleRect READ titleRect NOTIFY layoutChanged)
    Q_PROPERTY(int titleAlignment READ titleAlignment NOTIFY layoutChanged)
    Q_PROPERTY(QRectF buttonRect READ buttonRect NOTIFY layoutChanged)
    /// In button coordinates.
    Q_PROPERTY(QRectF capsuleRect READ capsuleRect NOTIFY layoutChanged)
    Q_PROPERTY(double capsuleRadius READ capsuleRadius NOTIFY layoutChanged)
    /// Between the button's text and its chevron.
    Q_PROPERTY(double labelSpacing READ labelSpacing NOTIFY layoutChanged)
    /// The chevron's side.
    Q_PROPERTY(double symbolSize READ symbolSize NOTIFY layoutChanged)
    /// The widest the button's text may be before it is cut short.
    Q_PROPERTY(double maximumTextWidth READ maximumTextWidth NOTIFY layoutChanged)

public:
    enum class Layout { noTitle, top, leading, trailing };

    explicit VemoPopUpListGeometry(QObject* parent = nullptr);

    QString layout() const;
    void setLayout(const QString& name);
    Layout layoutKind() const { return kind; }
    void setLayoutKind(Layout layout);
    double width() const { return listWidth; }
    void setWidth(double width);
    double titleWidth() const { return titleLength; }
    void setTitleWidth(double width);
    double buttonWidth() const { return buttonLength; }
    void setButtonWidth(double width);
    double capsuleHeight() const { return givenCapsuleHeight; }
    void setCapsuleHeight(double height);

    double viewWidth() const;
    double viewHeight() const;
    bool hasTitle() const { return kind != Layout::noTitle; }
    QRectF titleRect() const;
    int titleAlignment() const;
    QRectF buttonRect() const;
    QRectF capsuleRect() const;
    double capsuleRadius() const { return capsuleRect().height() / 2.0; }
    double labelSpacing() const { return 0.25 * unitLength(); }
    double labelInset() const { return 0.125 * unitLength(); }
    double symbolSize() const { return unitLength(); }
    double maximumTextWidth() const;

Q_SIGNALS:
    void layoutChanged();

private:
    /// The button's width in this layout.
    double buttonLengthNow() const;
    /// Between title and button in the side-by-side layouts.
    double sideSpacing() const { return (touchTarget() - 1.5 * unitLength()) * 0.5; }

    Layout kind = Layout::noTitle;
    double listWidth = 0.0;
    double titleLength = 0.0;
    double buttonLength = 0.0;
    double givenCapsuleHeight = 0.0;
};

} // namespace vemo
