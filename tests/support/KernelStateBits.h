#pragma once

#include "core/engine/ModuleKernel.h"

#include <bit>
#include <cstdint>
#include <vector>

namespace vemo::test {

inline uint64_t bits(double x) {
    return std::bit_cast<uint64_t>(x);
}

/// Appends, bit for bit, every parameter's bound value and modulation display and every
/// modulator's output: two renders that agree here left the kernels in the same state.
inline void appendKernelState(std::vector<uint64_t>& s, const ModuleKernel& k) {
    for (const KernelParameter& p : k.parameters) {
        s.push_back(bits(p.modulationDisplayValue.load()));
        if (p.perVoiceValues)
            for (double v : *p.perVoiceValues) s.push_back(bits(v));
        if (p.value) s.push_back(bits(*p.value));
        if (p.intValue) s.push_back(uint64_t(*p.intValue));
        if (p.boolValue) s.push_back(*p.boolValue);
    }
    for (double o : k.output) s.push_back(bits(o));
}

} // namespace vemo::test
