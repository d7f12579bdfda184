#pragma once

#include "platform/audiounit/render/AudioUnitTypes.h"

#include <QString>

#include <functional>
#include <optional>

namespace vemo {

class AUParameter;

/// What the program keeps beside a published parameter for its own use. The state functions
/// receive their parameter as an argument, so they never keep it alive.
struct AUParameterAttributes {
    std::optional<QString> shortName;
    /// In the published value domain (normalised, or an item index).
    std::optional<AUValue> defaultValue;
    std::optional<bool> isBipolar;
    std::optional<bool> isSyncOffset;
    /// A numeric parameter that the engine keeps on whole steps of its own range: how many steps
    /// the published range spans. The engine takes any value v of it, the user interface's or a
    /// host's, as round(v × wholeSteps) / wholeSteps, halves away from zero.
    std::optional<double> wholeSteps;
    /// The text a preset document stores for the parameter's current value.
    std::function<QString(const AUParameter&)> stateValue;
    /// Sets the parameter from a stored text; an unreadable text leaves it as it is.
    std::function<void(AUParameter&, const QString&)> setStateValue;
};

} // namespace vemo
