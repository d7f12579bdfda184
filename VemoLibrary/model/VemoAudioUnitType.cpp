/*
 * Maps between the supported component type codes and VemoAudioUnitType through one static table,
 * searched linearly in both directions, and renders four-character codes as text for display and
 * messages.
 */
#include "VemoLibrary/model/VemoAudioUnitType.h"

namespace vemo {

const std::vector<std::pair<FourCharCode, VemoAudioUnitType>>& componentTypeTable() {
    // The function-local static builds the table once, on first use; its order is the order in
    // which error messages list the supported types.
    static const std::vector<std::pair<FourCharCode, VemoAudioUnitType>> table{
        {kAudioUnitType_MusicDevice, VemoAudioUnitType::instrument},
        {kAudioUnitType_MusicEffect, VemoAudioUnitType::audioEffect},
        {kAudioUnitType_MIDIProcessor, VemoAudioUnitType::midiEffect},
    };
    return table;
}

std::optional<VemoAudioUnitType> audioUnitType(FourCharCode componentType) {
    for (const auto& [code, type] : componentTypeTable())
        if (code == componentType) return type;
    return std::nullopt;
}

FourCharCode componentType(VemoAudioUnitType type) {
    for (const auto& [code, kind] : componentTypeTable())
        if (kind == type) return code;
    // Returns 0 only for a kind that is missing from the table; each of the three enumerators is
    // currently listed.
    return 0;
}

QString componentTypeString(VemoAudioUnitType type) {
    return fourCharCodeText(componentType(type));
}

QString fourCharCodeText(FourCharCode code) {
    QString text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        // Shifts of 24, 16, 8 and 0 take the bytes most significant first; a byte of 0x80 or above
        // is negative as a char, so it fails the range test and becomes '?', as do control bytes
        // and 0x7F.
        const auto byte = static_cast<char>((code >> shift) & 0xFF);
        text.append(byte >= 0x20 && byte < 0x7F ? QLatin1Char(byte) : QLatin1Char('?'));
    }
    return text;
}

} // namespace vemo
