#pragma once

#include "VemoLibrary/model/VemoAudioUnitType.h"
#include "platform/audiounit/model/AUAudioUnitPreset.h"

#include <QList>

#include <map>
#include <string>
#include <vector>

namespace vemo {

/// Writes the bundle's descriptions: the manifest, the plug-ins with their ports and the
/// bundle's vocabulary, and each kind's presets (one per host preset the kind's unit offers,
/// carrying the number and name the unit selects it by).
class LV2BundleWriter {
public:
    struct Version {
        int minor = 0;
        int micro = 0;
    };

    /// `binary` is the plug-in's file name inside the bundle.
    LV2BundleWriter(std::string binary, Version version);

    /// The host presets of a kind, in the unit's numbering.
    void setPresets(VemoAudioUnitType type, QList<AUAudioUnitPreset> presets);

    /// File name to Turtle text.
    std::map<std::string, std::string> files() const;

    /// A preset's name as it stands in its URI: lower-case letters and digits, a "-" for every
    /// other run of characters ("Bass - Acid Bass" gives "bass-acid-bass").
    static std::string presetSlug(const QString& presetName);

private:
    struct Preset {
        std::string uri;
        AUAudioUnitPreset record;
    };

    std::string manifest() const;
    std::string plugins() const;
    std::string presetFile(VemoAudioUnitType type) const;

    std::string binary;
    Version version;
    std::map<VemoAudioUnitType, std::vector<Preset>> presets;
};

} // namespace vemo
