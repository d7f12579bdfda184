#pragma once

// Shorthands for the modulator tests: parameters named by their enumerators and set in their
// own units, and lanes that play notes.

#include "core/engine/ModuleKernel.h"
#include "core/engine/ParameterScalingCurve.h"
#include "tests/support/LaneRunner.h"

#include <cstddef>
#include <vector>

namespace vemo::test {

/// Host-style jump of a parameter to a value in user-interface units (normalised, the integer,
/// or 0/1).
template <class E> void setUI(ModuleKernel& kernel, E parameter, double uiValue) {
    LaneRunner::set(kernel, static_cast<std::size_t>(parameter), uiValue);
}

/// Host-style jump of a double or per-voice parameter to a value in its own units (seconds,
/// hertz, ...), through its scaling curve.
template <class E> void setValue(ModuleKernel& kernel, E parameter, double value) {
    const KernelParameter& p = kernel.parameters[static_cast<std::size_t>(parameter)];
    setUI(kernel, parameter, (curvedValue(p.scalingCurve, value) - p.curvedMin) / p.curvedRange);
}

/// Sets the amount of a modulator's target slot (-1...1).
inline void setAmount(ModuleKernel& modulator, std::size_t slot, double amount) {
    LaneRunner::set(modulator, modulator.ownParameterCount() + slot, 0.5 * amount + 0.5);
}

/// One sample carrying these messages.
inline StereoFrame play(LaneRunner& lane, const MIDIMessageVector& midi, StereoFrame input = {}) {
    return lane.run(input, midi);
}

/// n samples, recording the output of one voice of the kernel after each.
inline std::vector<double> record(LaneRunner& lane, const ModuleKernel& kernel, std::size_t n,
                                  int voice = 0, StereoFrame input = {}) {
    std::vector<double> values;
    values.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        lane.run(input);
        values.push_back(kernel.output[static_cast<std::size_t>(voice)]);
    }
    return values;
}

} // namespace vemo::test
