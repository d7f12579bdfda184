/*
 * Gives module types their display names, which double as their persisted identity, and lists
 * every type. The names sit in an array indexed by type number, so the array order must match the
 * enum's numbering exactly. rawValue reads that array, moduleType searches it in reverse, and
 * isLab asks the lab category for its members.
 */
#include "VemoLibrary/model/ModuleType.h"

#include "VemoLibrary/model/ModuleCategory.h"

#include <algorithm>

namespace vemo {

namespace {

// Position i names the type numbered i. The order follows the enum, not the alphabet: "Control
// Change" sits at 9, before "Compressor" at 10. Reordering the entries would rename types.
constexpr std::array<const char*, moduleTypeCaseCount> displayNames{
    "All Pass",
    "Amp Envelope",
    "Arpeggiator",
    "Audio-to-Mod",
    "Balance",
    "Chord",
    "Chorus",
    "Clipper",
    "Comb Filter",
    "Control Change",
    "Compressor",
    "Correlation",
    "DC Blocker",
    "Degrader",
    "Digital Delay",
    "Distortion",
    "DS Oscillator",
    "Dual Pan",
    "Envelope Generator",
    "Envelope Follower",
    "EQ Band",
    "Euclid",
    "Fixed Pitch",
    "Flanger",
    "FM Operator",
    "Glide",
    "LFO",
    "Level",
    "Macro",
    "Macro Button",
    "Meter",
    "MIDI Capture",
    "MIDI Channel",
    "MIDI Logger",
    "MIDI Source",
    "Mid-Side",
    "Mono",
    "Multiply-Add",
    "Noise Gate",
    "Noise Oscillator",
    "Note Chance",
    "Note Echo",
    "Note Event",
    "Note Length",
    "Note Pad",
    "Note Range",
    "Oscilloscope",
    "Panic",
    "Phase Inverter",
    "Phaser",
    "Pitch Bend",
    "Pitch Follower",
    "Pitch Ratio",
    "Random",
    "Rectifier",
    "Relative Pitch",
    "Reverb",
    "Ring Mod",
    "Scale",
    "Simple LFO",
    "Stereo Delay",
    "Stereo Pan",
    "Strummer",
    "Transposer",
    "VA Filter",
    "VA Oscillator",
    "Velocity",
    "Vibrato",
    "Voice Activity",
    "Volume",
    "VPS Oscillator",
};

} // namespace

const std::array<ModuleType, moduleTypeCaseCount>& allModuleTypes() {
    static const auto types = [] {
        std::array<ModuleType, moduleTypeCaseCount> all{};
        // This relies on the enum numbering the types 0 ... count − 1 with no gaps.
        for (int i = 0; i < moduleTypeCaseCount; ++i) all[i] = static_cast<ModuleType>(i);
        return all;
    }();
    return types;
}

QString rawValue(ModuleType type) {
    const int number = moduleTypeNumber(type);
    // Numbers outside the range, which can come from casting arbitrary ints, give an empty string
    // instead of reading past the array.
    if (number < 0 || number >= moduleTypeCaseCount) return {};
    return QString::fromLatin1(displayNames[number]);
}

std::optional<ModuleType> moduleType(QStringView text) {
    // A linear scan with exact comparison; the result is unique only while all display names stay
    // distinct.
    for (int i = 0; i < moduleTypeCaseCount; ++i)
        if (text == QLatin1String(displayNames[i])) return static_cast<ModuleType>(i);
    return std::nullopt;
}

bool isLab(ModuleType type) {
    // Each call runs a linear search over the category's member list.
    const auto& members = ModuleCategory::lab().modules;
    return std::find(members.begin(), members.end(), type) != members.end();
}

} // namespace vemo
