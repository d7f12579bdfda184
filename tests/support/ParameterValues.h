#pragma once

// Sets kernel parameters in their own units (hertz, seconds, semitones...) the way a host
// parameter event would, so tests read like the module's editor.

#include "core/engine/ModuleKernel.h"
#include "core/engine/ParameterScalingCurve.h"

#include <cstddef>
#include <type_traits>

namespace vemo::test {

/// The normalised value (0...1) that stands for `value` on a double or per-voice parameter.
inline double normalizedValue(const KernelParameter& p, double value) {
    return (curvedValue(p.scalingCurve, value) - p.curvedMin) / p.curvedRange;
}

/// Jumps a parameter to `value`: in its own units for double and per-voice parameters, the
/// integer for int parameters, 0 or 1 for flags. Takes effect at the kernel's next sample.
inline void setValue(ModuleKernel& kernel, std::size_t index, double value) {
    KernelParameter& p = kernel.parameters[index];
    const bool curved = p.binding() == KernelParameter::Binding::perVoice ||
                        p.binding() == KernelParameter::Binding::scalar;
    p.setRampTarget(curved ? normalizedValue(p, value) : value, 0);
}

template <class E, class = std::enable_if_t<std::is_enum_v<E>>>
void setValue(ModuleKernel& kernel, E parameter, double value) {
    setValue(kernel, static_cast<std::size_t>(parameter), value);
}

/// Amount of a modulator's target slot, -1...1.
inline void setModulationAmount(ModuleKernel& modulator, std::size_t slot, double amount) {
    setValue(modulator, modulator.ownParameterCount() + slot, amount);
}

} // namespace vemo::test
