#pragma once

#include <QString>

#include <cstdint>

namespace vemo {

/// An error handed to a host or to the code that instantiates a unit: a code and the text a
/// user reads.
struct AUError {
    int64_t code = 0;
    QString localizedDescription;
};

/// No factory is registered for the requested component.
inline constexpr int64_t kAudioComponentErr_ComponentNotRegistered = -3000;

} // namespace vemo
