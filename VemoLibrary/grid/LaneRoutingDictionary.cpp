#include "VemoLibrary/grid/LaneRoutingDictionary.h"

#include "VemoLibrary/grid/LaneTypeNames.h"
#include "VemoLibrary/model/VariantValues.h"

namespace vemo {

namespace {
const QString typeKey = QStringLiteral("type");
const QString indexKey = QStringLiteral("index");
} // namespace

QVariantMap laneRoutingDictionary(const LaneRouting& routing) {
    return {{typeKey, laneRoutingTypeName(routing.type)},
            {indexKey, static_cast<qlonglong>(routing.index)}};
}

LaneRouting laneRoutingFromDictionary(const QVariantMap& dictionary) {
    const auto name = stringValue(dictionary.value(typeKey));
    const auto type = name ? laneRoutingTypeNamed(*name) : std::nullopt;
    const auto index = integerValue(dictionary.value(indexKey));
    if (!type || !index) return LaneRouting{};
    return LaneRouting{*type, *index};
}

} // namespace vemo
