#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"

#include <array>

namespace vemo::test {

/// Sets every voice's left and right samples to fixed values, so the kernels after it in an
/// Instrument lane have a signal to shape.
class ConstantSourceKernel : public ModuleKernelPolymorphic<ConstantSourceKernel> {
public:
    ConstantSourceKernel(double leftValue = 1.0, double rightValue = 1.0)
        : ModuleKernelPolymorphic(0, false), left(leftValue), right(rightValue) {}
    void reset() override {}
    template <int N> void process(MIDIMessageVector&, LaneVoiceState& voices, double) {
        for (int k = 0; k < N; ++k) {
            voices.left[k] = left;
            voices.right[k] = right;
        }
    }
    double left;
    double right;
};

} // namespace vemo::test
