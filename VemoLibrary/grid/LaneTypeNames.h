#pragma once

#include "core/engine/LaneRouting.h"
#include "core/engine/ModuleLaneType.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace vemo {

/// The lane types in menu order: Audio, Instrument, MIDI.
const std::array<ModuleLaneType, 3>& allLaneTypes();

/// "Audio", "Instrument" or "MIDI": the saved form of a lane type and the name the lane header
/// and the Add Lane menu show.
QString laneTypeName(ModuleLaneType type);
/// The lane type with exactly that name, or none.
std::optional<ModuleLaneType> laneTypeNamed(QStringView name);

/// "Off", "External" or "Bus": the saved form of a routing type.
QString laneRoutingTypeName(LaneRoutingType type);
/// The routing type with exactly that name, or none.
std::optional<LaneRoutingType> laneRoutingTypeNamed(QStringView name);

/// What a lane's input carries: audio for an Audio lane, MIDI for the others.
bool laneInputCarriesAudio(ModuleLaneType type);
/// What a lane's output carries: MIDI for a MIDI lane, audio for the others.
bool laneOutputCarriesAudio(ModuleLaneType type);

} // namespace vemo
