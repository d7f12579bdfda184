#pragma once

#include <cstddef>
#include <cstdint>

namespace vemo {

enum class StrummerModuleParameter : std::size_t {
    on,
    steps,
    step1,
    step2,
    step3,
    step4,
    sync,
    time,
    offset,
    count
};

/// Direction of one strum step.
enum class StrummerModuleParameterStepDirectionItem : int32_t { up, down };

/// What the editor lights: the strum step of the latest strum.
struct StrummerModuleData {
    int64_t currentStep = -1; ///< 0 ... 3, or -1 for none
};

} // namespace vemo
