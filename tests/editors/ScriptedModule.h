#pragma once

// A module of a real type whose kernel answers display pulls from a script of the test's own;
// every other behaviour, the parameters first, is the real kernel's.

#include "VemoLibrary/model/ModuleDescription.h"
#include "VemoLibrary/model/ModuleInfo.h"
#include "VemoLibrary/model/VemoModule.h"
#include "core/engine/ModuleAdapter.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace vemo::test {

/// A kernel of that type whose pulls go to `script` once the test set it.
template <class Kernel> class ScriptedKernel : public Kernel {
public:
    std::function<const void*(uint64_t id)> script;

    const void* pullMetadata(uint64_t id) override {
        return script ? script(id) : Kernel::pullMetadata(id);
    }
    /// The real kernel's answer, for the identifiers a script leaves alone.
    const void* realPull(uint64_t id) { return Kernel::pullMetadata(id); }
};

template <class Kernel> std::unique_ptr<ModuleAdapter> makeScriptedAdapter() {
    return std::make_unique<ModuleAdapter>(std::make_unique<ScriptedKernel<Kernel>>());
}

/// A module of `type` over a scripted kernel, its parameter group made (not in any grid).
template <class Kernel> std::shared_ptr<VemoModule> makeScriptedModule(ModuleType type) {
    ModuleDescription description = moduleDescription(type);
    description.makeAdapter = &makeScriptedAdapter<Kernel>;
    auto module =
        std::make_shared<VemoModule>(ModuleInfo::makeNew(type, {}), ModuleAddress{1}, description);
    module->makeParameterGroup();
    return module;
}

/// The scripted kernel of a module made by makeScriptedModule.
template <class Kernel> ScriptedKernel<Kernel>& scriptedKernel(const VemoModule& module) {
    return *static_cast<ScriptedKernel<Kernel>*>(module.adapter()->kernel());
}

} // namespace vemo::test
