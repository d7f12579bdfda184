#pragma once

#include "VemoLibrary/model/VemoAudioUnitType.h"
#include "core/engine/LaneRouting.h"
#include "core/engine/ModuleLaneType.h"

#include <cstdint>

namespace vemo {

/// The external buses and MIDI cables an audio unit offers its lanes, and the routings new lanes
/// start with. The MIDI counts depend only on whether the unit is the application's (one cable
/// in, none out; four and four in a plug-in), the audio counts only on the unit's kind.
struct RoutingInfo {
    /// Internal buses between lanes, for every kind of unit.
    static constexpr int64_t internalBusCount = 4;

    int64_t externalMIDIInputCount = 0;
    int64_t externalMIDIOutputCount = 0;
    int64_t externalAudioInputCount = 0;
    int64_t externalAudioOutputCount = 0;
    /// The input a new Audio lane starts with: an effect's main input, else Off.
    LaneRouting defaultAudioLaneInput;

    static RoutingInfo make(VemoAudioUnitType audioUnitType, bool isApp);

    /// The input and output a new lane of that type starts with: External 0 where the unit has
    /// an external bus or cable of the kind the lane uses, else Off (an Audio lane's input is
    /// defaultAudioLaneInput).
    LaneRouting defaultInput(ModuleLaneType laneType) const;
    LaneRouting defaultOutput(ModuleLaneType laneType) const;

    /// The routing when this unit has it for that lane type and direction, else Off 0. Off
    /// always holds (with index 0); a Bus needs index 0...3; External an index below the
    /// external count of the kind the lane's input or output carries.
    LaneRouting validatedInput(const LaneRouting& routing, ModuleLaneType laneType) const;
    LaneRouting validatedOutput(const LaneRouting& routing, ModuleLaneType laneType) const;

    friend bool operator==(const RoutingInfo&, const RoutingInfo&) = default;
};

} // namespace vemo
