#pragma once

#include "core/engine/ObjCAudioUnit.h"
#include "platform/audiounit/model/AUAudioUnitHostInterface.h"

#include <concepts>
#include <memory>

namespace vemo {

/// How the grid, its links and the preset store refer to their audio unit: weakly, so that they
/// never keep it alive. The unit is one object with two halves, the render half that owns the
/// engine and the host half that holds the parameter tree; both weak references share its
/// control block and so expire together.
class WeakAudioUnit {
public:
    /// Strong references for the length of one edit: both halves, or neither once the unit is
    /// gone.
    class Locked {
    public:
        explicit operator bool() const { return core != nullptr; }
        /// The unit's engine, or null when the unit is gone.
        DSPKernel* kernel() const { return core ? core->kernel() : nullptr; }
        /// The unit's current tree, or null.
        std::shared_ptr<AUParameterTree> parameterTree() const {
            return host ? host->parameterTree() : nullptr;
        }
        AUAudioUnitHostInterface* hostInterface() const { return host.get(); }

    private:
        friend class WeakAudioUnit;
        std::shared_ptr<ObjCAudioUnit> core;
        std::shared_ptr<AUAudioUnitHostInterface> host;
    };

    /// No unit: every edit changes the model only.
    WeakAudioUnit() = default;
    template <class Unit>
    requires std::derived_from<Unit, ObjCAudioUnit> &&
        std::derived_from<Unit, AUAudioUnitHostInterface>
        WeakAudioUnit(const std::shared_ptr<Unit>& unit) : core(unit), host(unit) {}

    Locked lock() const {
        Locked locked;
        locked.core = core.lock();
        locked.host = host.lock();
        if (!locked.core || !locked.host) return Locked{};
        return locked;
    }

private:
    std::weak_ptr<ObjCAudioUnit> core;
    std::weak_ptr<AUAudioUnitHostInterface> host;
};

} // namespace vemo
