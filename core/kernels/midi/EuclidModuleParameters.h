#pragma once

#include <cstddef>
#include <cstdint>

namespace vemo {

enum class EuclidModuleParameter : std::size_t {
    on,
    sync,
    gate,
    pulses,
    steps,
    rotate,
    accents,
    shift,
    velocity,
    count
};

/// What the editor draws: the reduced pattern and where the beat grid is in it.
struct EuclidModuleData {
    int32_t currentStep = 0;     ///< step at the last processed sample; negative before beat 0
    int32_t numberOfSteps = 0;   ///< reduced step count
    uint64_t encodedPattern = 0; ///< 2 bits a step, step 0 highest; 0 rest, 1 event, 2 accent
};

} // namespace vemo
