/*
 * Gives GoogleTest PrintTo overloads so that a failed comparison of a lane routing, module path or
 * polyphony settings prints its fields, with types and rules by name; they live in namespace vemo
 * because GoogleTest finds PrintTo by argument-dependent lookup.
 */
#pragma once

// Readable failure messages for the grid's plain records.

#include "VemoLibrary/grid/LaneTypeNames.h"
#include "VemoLibrary/grid/PolyphonySettingsDictionary.h"
#include "core/engine/ModulePath.h"

#include <ostream>

namespace vemo {

inline void PrintTo(const LaneRouting& routing, std::ostream* os) {
    *os << laneRoutingTypeName(routing.type).toStdString() << ' ' << routing.index;
}

inline void PrintTo(const ModulePath& path, std::ostream* os) {
    *os << '(' << path.lane << ", " << path.position << ')';
}

inline void PrintTo(const PolyphonySettings& s, std::ostream* os) {
    *os << '{' << s.polyphony << ", " << polyphonyRuleName(s.sameNoteRule).toStdString() << ", "
        << polyphonyRuleName(s.priorityRule).toStdString() << '}';
}

} // namespace vemo
