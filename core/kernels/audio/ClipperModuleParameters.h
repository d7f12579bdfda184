#pragma once

#include <cstddef>
#include <cstdint>

namespace vemo {

enum class ClipperModuleParameter : std::size_t { on, type, drive, count };

enum class ClipperModuleParameterTypeItem : int64_t { soft = 0, hard = 1, fold = 2, wrap = 3 };

/// The current voice's curve, for the editor's graph.
struct ClipperModuleData {
    ClipperModuleParameterTypeItem type;
    double threshold; ///< 10^(-Drive / 20): the input level that reaches full scale
};

} // namespace vemo
