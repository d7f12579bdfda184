/*
 * Converts a lane routing to and from its saved dictionary: the routing type by its saved name,
 * the index as a qlonglong.
 */
#include "VemoLibrary/grid/LaneRoutingDictionary.h"

#include "VemoLibrary/grid/LaneTypeNames.h"
#include "VemoLibrary/model/VariantValues.h"

namespace vemo {

namespace {
const QString routingTypeKey = QStringLiteral("type");
const QString routingIndexKey = QStringLiteral("index");
} // namespace

QVariantMap laneRoutingDictionary(const LaneRouting& routing) {
    return {{routingTypeKey, laneRoutingTypeName(routing.type)},
            {routingIndexKey, static_cast<qlonglong>(routing.index)}};
}

LaneRouting laneRoutingFromDictionary(const QVariantMap& dictionary) {
    const auto name = stringValue(dictionary.value(routingTypeKey));
    const auto type = name ? laneRoutingTypeNamed(*name) : std::nullopt;
    const auto index = integerValue(dictionary.value(routingIndexKey));
    // A missing or unreadable part makes the whole read fall back to the default routing rather
    // than a half-read one.
    if (!type || !index) return LaneRouting{};
    return LaneRouting{*type, *index};
}

} // namespace vemo
