#pragma once

#include "platform/audiounit/model/AUParameter.h"

#include <functional>
#include <memory>

namespace vemo {

/// What a module binds to one of its parameters: the parameter first, then the provider of the
/// modulation currently applied to it (a normalised offset, for drawing).
class ParameterObserver {
public:
    virtual ~ParameterObserver() = default;

    virtual std::shared_ptr<AUParameter> parameter() const = 0;
    /// Binds to the parameter, or unbinds with null.
    virtual void setParameter(std::shared_ptr<AUParameter> parameter) = 0;
    /// Null restores a provider that answers 0.
    virtual void setModulationUIValueProvider(std::function<double()> provider) = 0;
};

} // namespace vemo
