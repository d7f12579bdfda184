/*
 * Maps each slider kind to its name and back, using one table that is indexed by the enumeration's
 * value.
 */
#include "VemoLibrary/controls/ParameterSliderType.h"

namespace vemo {

namespace {
// Entries must stay in the enum's declaration order, because both functions index this array by
// casting the enum value.
constexpr std::array<const char*, 10> names{
    "horizontal",          "vertical",           "dial",
    "horizontalDial",      "smallDial",          "smallHorizontalDial",
    "topAttachedDial",     "bottomAttachedDial", "leadingAttachedDial",
    "trailingAttachedDial"};
} // namespace

QString parameterSliderTypeName(ParameterSliderType type) {
    return QString::fromLatin1(names[static_cast<std::size_t>(type)]);
}

// The match is exact and case-sensitive; an unknown name yields nullopt rather than a default
// kind.
std::optional<ParameterSliderType> parameterSliderTypeFromName(QStringView name) {
    for (const ParameterSliderType type : allParameterSliderTypes)
        if (name == QLatin1String(names[static_cast<std::size_t>(type)])) return type;
    return std::nullopt;
}

} // namespace vemo
