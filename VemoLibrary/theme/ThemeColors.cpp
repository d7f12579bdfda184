/*
 * Maps each colour theme to its stored name and back, and gives the built-in themes' five base
 * colours as hex texts. Lookups by name compare against rawValue() for each theme in
 * allThemeColors(), so the two must list the same themes.
 */
#include "VemoLibrary/theme/ThemeColors.h"

#include "VemoLibrary/model/VariantValues.h"

namespace vemo {

QString rawValue(ThemeColors theme) {
    switch (theme) {
    case ThemeColors::vemo1:
        return QStringLiteral("Vemo 1");
    case ThemeColors::vemo2:
        return QStringLiteral("Vemo 2");
    case ThemeColors::vemo3:
        return QStringLiteral("Vemo 3");
    case ThemeColors::vemo4:
        return QStringLiteral("Vemo 4+");
    case ThemeColors::white:
        return QStringLiteral("White");
    case ThemeColors::custom:
        return QStringLiteral("Custom");
    }
    // Reached only for a value outside the enum, which gets an empty name.
    return {};
}

// A linear search over the six themes. The first exact match wins, so names must stay distinct.
std::optional<ThemeColors> themeColors(QStringView text) {
    for (ThemeColors theme : allThemeColors())
        if (rawValue(theme) == text) return theme;
    return std::nullopt;
}

const std::array<ThemeColors, 6>& allThemeColors() {
    // Function-local static, so the returned reference stays valid for the whole run.
    static constexpr std::array<ThemeColors, 6> all{ThemeColors::vemo1, ThemeColors::vemo2,
                                                    ThemeColors::vemo3, ThemeColors::vemo4,
                                                    ThemeColors::white, ThemeColors::custom};
    return all;
}

std::optional<ThemeColorTexts> builtInColors(ThemeColors theme) {
    switch (theme) {
    case ThemeColors::vemo1:
        return ThemeColorTexts{"ED7931", "ED762F", "EE8232", "2B0802", "010000"};
    case ThemeColors::vemo2:
        return ThemeColorTexts{"EC687D", "BA889D", "90E9FC", "3F3433", "161616"};
    case ThemeColors::vemo3:
        return ThemeColorTexts{"EE839A", "AC87BF", "EF8683", "151E24", "0D0D0D"};
    case ThemeColors::vemo4:
        return ThemeColorTexts{"E594E5", "D0A2D3", "EE7F4A", "221E2C", "060807"};
    case ThemeColors::white:
        return ThemeColorTexts{"141414", "616161", "1F1F1F", "D2D2D2", "F9FAF9"};
    // The custom theme's colours come from settings, not from here.
    case ThemeColors::custom:
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<ThemeColors> RawSettingValue<ThemeColors>::fromRawValue(const QVariant& value) {
    const auto text = stringValue(value);
    // A stored value that yields no text, or a text naming no theme, reads as none.
    return text ? themeColors(*text) : std::nullopt;
}

} // namespace vemo
