#pragma once

#include "VemoLibrary/settings/UserRawSetting.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace vemo {

/// The colour themes, in the order the settings screen lists them. A theme's raw value is its
/// name there and its stored form.
enum class ThemeColors { vemo1, vemo2, vemo3, vemo4, white, custom };

/// "Vemo 1", "Vemo 2", "Vemo 3", "Vemo 4+", "White" or "Custom".
QString rawValue(ThemeColors theme);
/// The theme whose raw value is exactly the text (case and blanks count); none for any other.
std::optional<ThemeColors> themeColors(QStringView rawValue);
/// The six themes in order.
const std::array<ThemeColors, 6>& allThemeColors();

/// The five base colours of a theme as six Display P3 hexadecimal digits each, in the order
/// parameter title, parameter value, control foreground, control background, background.
using ThemeColorTexts = std::array<QString, 5>;
/// The built-in colours of a theme; none for the custom theme, whose colours are stored.
std::optional<ThemeColorTexts> builtInColors(ThemeColors theme);

/// Stored as its raw value, a text.
template <> struct RawSettingValue<ThemeColors> {
    static QVariant rawValue(ThemeColors theme) { return vemo::rawValue(theme); }
    static std::optional<ThemeColors> fromRawValue(const QVariant& value);
};

} // namespace vemo
