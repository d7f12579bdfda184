#pragma once

#include "VemoLibrary/theme/Theme.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vemo {

/// The small colour picker of one base colour of the theme designer: hue, saturation and
/// brightness over the colour as the screen shows it, picked on a saturation-brightness square
/// and a hue strip. Every pick is an opaque colour assigned to the theme's base colour at once
/// (which stores it while the custom theme is selected); there is no opacity to pick.
///
/// The picker follows the theme: a colour changed elsewhere (a paste) moves its marks. It keeps
/// its own hue where the colour has none (greys) and its saturation on black, so dragging
/// through them loses nothing.
class ThemeColorPicker : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(vemo::Theme* theme READ theme WRITE setTheme NOTIFY themeChanged)
    /// "parameterTitle", "parameterValue", "controlForeground", "controlBackground" or
    /// "background"; other names pick nothing.
    Q_PROPERTY(QString colorName READ colorName WRITE setColorName NOTIFY themeChanged)
    /// The colour now, opaque.
    Q_PROPERTY(QColor color READ color NOTIFY colorChanged)
    /// Hue, saturation and brightness, 0 to 1 each.
    Q_PROPERTY(double hue READ hue NOTIFY colorChanged)
    Q_PROPERTY(double saturation READ saturation NOTIFY colorChanged)
    Q_PROPERTY(double brightness READ brightness NOTIFY colorChanged)
    /// The hue at full saturation and brightness: the square's corner colour.
    Q_PROPERTY(QColor hueColor READ hueColor NOTIFY colorChanged)
    /// The colour as six hexadecimal digits, as the theme text has it.
    Q_PROPERTY(QString hexText READ hexText NOTIFY colorChanged)

public:
    explicit ThemeColorPicker(QObject* parent = nullptr);

    Theme* theme() const { return themeObject; }
    void setTheme(Theme* theme);
    QString colorName() const { return name; }
    void setColorName(const QString& colorName);

    QColor color() const;
    double hue() const { return h; }
    double saturation() const { return s; }
    double brightness() const { return v; }
    QColor hueColor() const;
    QString hexText() const;

    /// Picks the colour of these components, each clamped to 0...1.
    Q_INVOKABLE void setHsv(double hue, double saturation, double brightness);
    /// Picks on the square of that size: saturation grows to the right, brightness upwards.
    Q_INVOKABLE void pickSaturationBrightness(double x, double y, double width, double height);
    /// Picks on the hue strip of that length, hue growing along it.
    Q_INVOKABLE void pickHue(double position, double length);
    /// Picks a colour; its opacity is ignored.
    Q_INVOKABLE void pickColor(const QColor& color);

Q_SIGNALS:
    void themeChanged();
    void colorChanged();

private:
    std::optional<Theme::BaseColor> baseColor() const;
    /// Takes hue, saturation and brightness from the theme's colour, unless the theme still
    /// shows the colour this picker made from them.
    void follow();
    void assign(const QColor& color);

    QPointer<Theme> themeObject;
    QMetaObject::Connection themeConnection;
    QString name;
    double h = 0.0;
    double s = 0.0;
    double v = 0.0;
    /// The colour this picker assigned last, as the theme then held it.
    std::optional<QString> lastPicked;
};

} // namespace vemo
