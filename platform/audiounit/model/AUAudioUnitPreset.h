#pragma once

#include <QString>

#include <cstdint>

namespace vemo {

/// A preset as hosts list and select it: factory presets count up from 0 or 1, user presets are
/// negative.
struct AUAudioUnitPreset {
    int64_t number = 0;
    QString name;

    friend bool operator==(const AUAudioUnitPreset&, const AUAudioUnitPreset&) = default;
};

} // namespace vemo
