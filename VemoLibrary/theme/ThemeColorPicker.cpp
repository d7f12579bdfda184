/*
 * Keeps the hue, saturation and brightness of one theme base colour, chosen by name, and writes
 * every pick straight into the theme. Picks go through setHsv() or pickColor() to assign(), which
 * converts the colour to the theme's form, records its hex digits in lastPicked and stores it. The
 * theme's changed signal runs follow(), which re-reads h, s and v only when the stored digits
 * differ from lastPicked, so the marks stay where they were put. Changing the theme or the colour
 * name clears lastPicked and follows at once. Without a theme or a known name, picks only move h,
 * s and v, and color() shows them.
 */
#include "VemoLibrary/theme/ThemeColorPicker.h"

#include <algorithm>
#include <cmath>

namespace vemo {

namespace {

struct NamedColor {
    const char* name;
    Theme::BaseColor color;
};
constexpr NamedColor namedColors[] = {
    {"parameterTitle", Theme::BaseColor::parameterTitle},
    {"parameterValue", Theme::BaseColor::parameterValue},
    {"controlForeground", Theme::BaseColor::controlForeground},
    {"controlBackground", Theme::BaseColor::controlBackground},
    {"background", Theme::BaseColor::background},
};

// Clamps to 0...1, with NaN and infinities becoming 0: unit(1.3) is 1 and unit(-0.2) is 0.
double unit(double x) {
    return std::isfinite(x) ? std::clamp(x, 0.0, 1.0) : 0.0;
}

} // namespace

ThemeColorPicker::ThemeColorPicker(QObject* parent) : QObject(parent) {}

// Exact, case-sensitive match against the five names; an empty or unknown name gives none.
std::optional<Theme::BaseColor> ThemeColorPicker::baseColor() const {
    for (const NamedColor& named : namedColors)
        if (name == QLatin1String(named.name)) return named.color;
    return std::nullopt;
}

void ThemeColorPicker::setTheme(Theme* theme) {
    if (theme == themeObject) return;
    // Drops the old theme's connection so that its changes no longer move this picker.
    disconnect(themeConnection);
    themeObject = theme;
    if (theme) themeConnection = connect(theme, &Theme::changed, this, &ThemeColorPicker::follow);
    // Cleared so that follow() reads the new theme even if its digits equal the last pick.
    lastPicked.reset();
    Q_EMIT themeChanged();
    follow();
}

void ThemeColorPicker::setColorName(const QString& colorName) {
    if (colorName == name) return;
    name = colorName;
    lastPicked.reset();
    Q_EMIT themeChanged();
    follow();
}

QColor ThemeColorPicker::color() const {
    const auto which = baseColor();
    // With nothing to read from the theme, the picker's own components are the colour.
    if (!themeObject || !which) return QColor::fromHsvF(h, s, v);
    QColor shown = themeObject->baseColor(*which).toQColor();
    shown.setAlphaF(1.0f);
    return shown;
}

QColor ThemeColorPicker::hueColor() const {
    return QColor::fromHsvF(static_cast<float>(h), 1.0f, 1.0f);
}

QString ThemeColorPicker::hexText() const {
    const auto which = baseColor();
    return themeObject && which ? themeObject->baseColor(*which).rawValue() : QString();
}

void ThemeColorPicker::follow() {
    const auto which = baseColor();
    if (themeObject && which) {
        const QString digits = themeObject->baseColor(*which).rawValue();
        // Equal digits mean the theme still holds this picker's own pick. Reading h, s and v back
        // through 8-bit P3 digits would shift them slightly, so they are kept.
        if (digits != lastPicked) {
            lastPicked.reset();
            float hue = 0, saturation = 0, brightness = 0;
            color().getHsvF(&hue, &saturation, &brightness);
            // A grey has no hue (-1) and black no saturation: keep what the marks show.
            if (hue >= 0 && saturation > 0) h = hue;
            if (brightness > 0) s = saturation;
            v = brightness;
        }
    }
    // Emitted even when nothing was re-read, so color and hexText are fetched again.
    Q_EMIT colorChanged();
}

void ThemeColorPicker::setHsv(double hue, double saturation, double brightness) {
    // A hue of 1 is kept in h so the strip mark stays at its end, while the colour itself is built
    // with 0.
    h = unit(hue);
    s = unit(saturation);
    v = unit(brightness);
    // The hue circle closes: 1 is 0 again.
    assign(QColor::fromHsvF(static_cast<float>(h >= 1.0 ? 0.0 : h), static_cast<float>(s),
                            static_cast<float>(v)));
}

void ThemeColorPicker::pickSaturationBrightness(double x, double y, double width, double height) {
    // The negated comparisons also reject NaN sizes.
    if (!(width > 0) || !(height > 0)) return;
    // The y axis grows downwards, hence the flip. For example, x 50 and y 0 on a 200 by 100 square
    // give saturation 0.25 and brightness 1. Points outside the square are clamped by setHsv().
    setHsv(h, x / width, 1.0 - y / height);
}

void ThemeColorPicker::pickHue(double position, double length) {
    if (!(length > 0)) return;
    setHsv(position / length, s, v);
}

void ThemeColorPicker::pickColor(const QColor& picked) {
    if (!picked.isValid()) return;
    float hue = 0, saturation = 0, brightness = 0;
    picked.getHsvF(&hue, &saturation, &brightness);
    if (hue >= 0 && saturation > 0) h = hue;
    if (brightness > 0) s = saturation;
    v = brightness;
    QColor opaque = picked.toRgb();
    opaque.setAlphaF(1.0f);
    assign(opaque);
}

void ThemeColorPicker::assign(const QColor& picked) {
    const auto which = baseColor();
    // Nothing is stored, but the marks have moved, so the signal still fires.
    if (!themeObject || !which) {
        Q_EMIT colorChanged();
        return;
    }
    // The theme holds its colours as Display P3 digits; the marks stay where the finger put
    // them while the theme shows this pick.
    const VemoColor color = VemoColor::fromQColor(picked);
    // Recorded before setBaseColor, in case the theme emits changed during the call. follow() must
    // already find the matching digits.
    lastPicked = color.rawValue();
    themeObject->setBaseColor(*which, color);
    Q_EMIT colorChanged();
}

} // namespace vemo
