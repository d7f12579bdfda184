#pragma once

#include "VemoLibrary/model/VemoAudioUnitType.h"
#include "extension/LV2PortLayout.h"
#include "platform/audiounit/model/AUAudioUnitPreset.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace vemo {

/// Writes the bundle's descriptions: the manifest, the plug-ins with their ports and the
/// bundle's vocabulary, and each kind's presets (one per host preset the kind's unit offers,
/// carrying the number and name the unit selects it by, and the value of every perform port).
class LV2BundleWriter {
public:
    struct Version {
        int minor = 0;
        int micro = 0;
    };
    /// The perform ports' values, "Perform 1" first (0 to 1).
    using PerformPortValues = std::array<float, LV2PortLayout::performPortCount>;
    /// One host preset, and where it puts the perform ports.
    struct HostPreset {
        AUAudioUnitPreset record;
        PerformPortValues performPorts{};
    };

    /// `binary` is the plug-in's file name inside the bundle.
    LV2BundleWriter(std::string binary, Version version);

    /// The perform ports' defaults of a kind (0 until set): where the ports of a new instance
    /// stand.
    void setPerformDefaults(VemoAudioUnitType type, const PerformPortValues& values);
    /// The host presets of a kind, in the unit's numbering.
    void setPresets(VemoAudioUnitType type, std::vector<HostPreset> presets);

    /// File name to Turtle text.
    std::map<std::string, std::string> files() const;

    /// A preset's name as it stands in its URI: lower-case letters and digits, a "-" for every
    /// other run of characters ("Bass - Acid Bass" gives "bass-acid-bass").
    static std::string presetSlug(const QString& presetName);

private:
    struct Preset {
        std::string uri;
        HostPreset preset;
    };

    std::string manifest() const;
    std::string plugins() const;
    std::string presetFile(VemoAudioUnitType type) const;

    std::string binary;
    Version version;
    std::map<VemoAudioUnitType, std::vector<Preset>> presets;
    std::map<VemoAudioUnitType, PerformPortValues> performDefaults;
};

} // namespace vemo
