#pragma once

#include "core/engine/ModuleKernel.h"

#include <cstdint>
#include <memory>

namespace vemo {

/// The bridge through which the model owns and addresses one module kernel: parameter metadata
/// for the parameter tree, user-interface values in and out, display records. Owns its kernel;
/// the engine only points at it while it is in the graph, so the adapter must outlive the
/// kernel's stay in the graph.
///
/// Indices at or above parameterCount() are ignored (reads give 0).
class ModuleAdapter {
public:
    explicit ModuleAdapter(std::unique_ptr<ModuleKernel> kernel);
    ~ModuleAdapter();
    ModuleAdapter(const ModuleAdapter&) = delete;
    ModuleAdapter& operator=(const ModuleAdapter&) = delete;

    ModuleKernel* kernel() const { return ownedKernel.get(); }
    /// The module's address shifted left by 32; set once, before the kernel enters the graph.
    void setModuleAddress(uint64_t address);
    /// Own parameters plus, for a modulator, its 8 modulation amounts.
    uint64_t parameterCount() const;
    bool isModulator() const;

    /// Default in user-interface units.
    float defaultValueForParameterAt(uint64_t index) const;
    /// A ParameterScalingCurve value.
    int64_t scalingCurveForParameterAt(uint64_t index) const;
    /// Range in the parameter's own units.
    float minValueForParameterAt(uint64_t index) const;
    float maxValueForParameterAt(uint64_t index) const;
    /// Current value in user-interface units: normalised, the integer, or 0/1.
    float uiValueForParameterAt(uint64_t index) const;
    /// Any thread: stores the value for the render thread to take at its next segment.
    void setUIValueForParameter(float value, uint64_t index);
    /// Modulation applied to the current voice at the last update (a normalised offset).
    double modulationUIValueForParameterAt(uint64_t index) const;
    /// The kernel's display record with this identifier, or null; valid until the next pull.
    const void* pullMetadataWithID(uint64_t id);

private:
    const KernelParameter* parameter(uint64_t index) const;

    std::unique_ptr<ModuleKernel> ownedKernel;
};

/// Makes a kernel of type K and wraps it in a new adapter.
template <class K> std::unique_ptr<ModuleAdapter> makeModuleAdapterFor() {
    return std::make_unique<ModuleAdapter>(std::make_unique<K>());
}

} // namespace vemo
