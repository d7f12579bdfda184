/*
 * Sets the unit's external port counts by unit type and by app or plugin hosting, then derives
 * each lane type's default routing and turns saved routings to missing ports into Off.
 */
#include "VemoLibrary/grid/RoutingInfo.h"

#include "VemoLibrary/grid/LaneTypeNames.h"

namespace vemo {

namespace {

// A bus must index one of the internal buses and an external routing one of the ports of that kind
// and direction; anything else, such as external 3 where one port exists, becomes Off.
LaneRouting validated(const LaneRouting& routing, int64_t externalCount) {
    switch (routing.type) {
    case LaneRoutingType::off:
        return LaneRouting{};
    case LaneRoutingType::bus:
        if (routing.index >= 0 && routing.index < RoutingInfo::internalBusCount) return routing;
        return LaneRouting{};
    case LaneRoutingType::external:
        if (routing.index >= 0 && routing.index < externalCount) return routing;
        return LaneRouting{};
    }
    return LaneRouting{}; // a type the engine does not know
}

// With no ports of the kind there is nothing to connect, so the default is Off.
LaneRouting firstExternal(int64_t externalCount) {
    return externalCount > 0 ? LaneRouting{LaneRoutingType::external, 0} : LaneRouting{};
}

} // namespace

RoutingInfo RoutingInfo::make(VemoAudioUnitType audioUnitType, bool isApp) {
    RoutingInfo info;
    // The app gets one MIDI input and no MIDI output; a plugin gets four of each.
    info.externalMIDIInputCount = isApp ? 1 : 4;
    info.externalMIDIOutputCount = isApp ? 0 : 4;
    switch (audioUnitType) {
    case VemoAudioUnitType::instrument:
        info.externalAudioOutputCount = 1;
        break;
    case VemoAudioUnitType::audioEffect:
        // Main input and side chain.
        info.externalAudioInputCount = 2;
        info.externalAudioOutputCount = 1;
        // Only an audio effect starts audio lanes on its main input; the other unit types keep the
        // struct's default.
        info.defaultAudioLaneInput = LaneRouting{LaneRoutingType::external, 0};
        break;
    case VemoAudioUnitType::midiEffect:
        break;
    }
    return info;
}

LaneRouting RoutingInfo::defaultInput(ModuleLaneType laneType) const {
    return laneInputCarriesAudio(laneType) ? defaultAudioLaneInput
                                           : firstExternal(externalMIDIInputCount);
}

LaneRouting RoutingInfo::defaultOutput(ModuleLaneType laneType) const {
    // For a MIDI-output lane in the app the count is 0, so the output defaults to Off.
    return firstExternal(laneOutputCarriesAudio(laneType) ? externalAudioOutputCount
                                                          : externalMIDIOutputCount);
}

LaneRouting RoutingInfo::validatedInput(const LaneRouting& routing, ModuleLaneType laneType) const {
    return validated(routing, laneInputCarriesAudio(laneType) ? externalAudioInputCount
                                                              : externalMIDIInputCount);
}

LaneRouting RoutingInfo::validatedOutput(const LaneRouting& routing,
                                         ModuleLaneType laneType) const {
    return validated(routing, laneOutputCarriesAudio(laneType) ? externalAudioOutputCount
                                                               : externalMIDIOutputCount);
}

} // namespace vemo
