#pragma once

#include <cstdint>

namespace vemo {

/// The pattern the Euclid kernel plays, as the editor copies it out of a pull: two bits a step,
/// the first step in the highest pair used.
struct EuclidPattern {
    /// The step being played; negative before beat 0.
    int32_t currentStep = 0;
    int32_t numberOfSteps = 0;
    uint64_t encodedPattern = 0;

    /// Step i's value: 0 rest, 1 note, 2 accented note (3 never written). A step outside the
    /// pattern, or whose pair would lie above bit 63, reads 0.
    int stepValue(int32_t step) const {
        if (step < 0 || step >= numberOfSteps) return 0;
        const int64_t shift = 2 * (int64_t{numberOfSteps} - 1 - step);
        if (shift >= 64) return 0;
        return static_cast<int>((encodedPattern >> shift) & 3);
    }
    /// Whether the current step is one of the pattern's (the kernel reports negative steps
    /// before beat 0, and a pattern of no steps has none).
    bool hasCurrentStep() const { return currentStep >= 0 && currentStep < numberOfSteps; }

    friend bool operator==(const EuclidPattern&, const EuclidPattern&) = default;
};

} // namespace vemo
