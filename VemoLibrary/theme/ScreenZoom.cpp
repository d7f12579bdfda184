/*
 * Turns each zoom level into its percentage and back: screenZoom matches a number exactly against
 * the four levels, and a stored setting is first read as a whole number.
 */
#include "VemoLibrary/theme/ScreenZoom.h"

#include "VemoLibrary/model/VariantValues.h"

namespace vemo {

int rawValue(ScreenZoom zoom) {
    // Steps of 25 follow the enum's order, so zoom125, at index 2, gives 75 + 50 = 125.
    return 75 + 25 * static_cast<int>(zoom);
}

std::optional<ScreenZoom> screenZoom(int64_t percentage) {
    for (ScreenZoom zoom : allScreenZooms())
        if (rawValue(zoom) == percentage) return zoom;
    return std::nullopt;
}

QString displayName(ScreenZoom zoom) {
    return QString::number(rawValue(zoom)) + u'%';
}

const std::array<ScreenZoom, 4>& allScreenZooms() {
    static constexpr std::array<ScreenZoom, 4> all{ScreenZoom::zoom75, ScreenZoom::zoom100,
                                                   ScreenZoom::zoom125, ScreenZoom::zoom150};
    return all;
}

std::optional<ScreenZoom> RawSettingValue<ScreenZoom>::fromRawValue(const QVariant& value) {
    const auto number = integerValue(value);
    return number ? screenZoom(*number) : std::nullopt;
}

} // namespace vemo
