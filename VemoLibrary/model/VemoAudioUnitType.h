#pragma once

#include "platform/audiounit/render/AudioUnitTypes.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace vemo {

/// The kinds of unit the system can be; the component type decides.
enum class VemoAudioUnitType {
    instrument,  ///< 'aumu'
    audioEffect, ///< 'aumf'
    midiEffect,  ///< 'aumi'
};

/// The component subtype of the standalone application's in-process unit; a unit created with
/// it is the application's.
inline constexpr FourCharCode appComponentSubType = fourCharCode("VemO");
/// The manufacturer code of every unit of the system.
inline constexpr FourCharCode componentManufacturer = fourCharCode("TVRN");

/// The supported component types with their kinds, in a fixed order.
const std::vector<std::pair<FourCharCode, VemoAudioUnitType>>& componentTypeTable();

/// The kind of a component type, or none for a type the system cannot be.
std::optional<VemoAudioUnitType> audioUnitType(FourCharCode componentType);

/// The component type of a kind: 'aumu', 'aumf' or 'aumi'.
FourCharCode componentType(VemoAudioUnitType type);

/// The four characters of the kind's component type: "aumu", "aumf" or "aumi".
QString componentTypeString(VemoAudioUnitType type);

/// The four characters of a code, most significant byte first; bytes outside printable ASCII
/// read "?".
QString fourCharCodeText(FourCharCode code);

} // namespace vemo
