#pragma once

#include "core/engine/LaneRouting.h"

#include <QVariantMap>

namespace vemo {

/// The saved form of a routing: {"type": "Off" | "External" | "Bus", "index": n}.
QVariantMap laneRoutingDictionary(const LaneRouting& routing);

/// Reads a saved routing; Off 0 when "type" is not one of the three names or "index" is not a
/// whole number. The range of the index is the caller's to check (RoutingInfo).
LaneRouting laneRoutingFromDictionary(const QVariantMap& dictionary);

} // namespace vemo
