#pragma once

#include <cstddef>
#include <cstdint>

namespace vemo {

enum class AllPassModuleParameter : std::size_t { on, type, frequency, q, count };

enum class AllPassModuleParameterTypeItem : int32_t { onePole, twoPole };

/// Display record: the filter's prewarped tangent and effective Q.
struct AllPassModuleData {
    double tangent;
    double q;
};

} // namespace vemo
