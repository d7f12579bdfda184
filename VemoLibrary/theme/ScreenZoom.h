#pragma once

#include "VemoLibrary/settings/UserRawSetting.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace vemo {

/// The zoom levels of the whole user interface; the raw value is the percentage.
enum class ScreenZoom { zoom75, zoom100, zoom125, zoom150 };

/// 75, 100, 125 or 150.
int rawValue(ScreenZoom zoom);
/// The level of that percentage; none for any other number.
std::optional<ScreenZoom> screenZoom(int64_t rawValue);
/// "75%", "100%", "125%" or "150%".
QString displayName(ScreenZoom zoom);
/// The four levels in order.
const std::array<ScreenZoom, 4>& allScreenZooms();

/// Stored as its raw value, a whole number.
template <> struct RawSettingValue<ScreenZoom> {
    static QVariant rawValue(ScreenZoom zoom) { return vemo::rawValue(zoom); }
    static std::optional<ScreenZoom> fromRawValue(const QVariant& value);
};

} // namespace vemo
