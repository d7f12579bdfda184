#pragma once

#include <cstddef>

namespace vemo {

enum class RectifierModuleParameter : std::size_t { on, rectify, dcOffset, count };

/// The current voice's settings, for the editor's graph.
struct RectifierModuleData {
    double rectify;  ///< 0 none, 0.5 half-wave, 1 full-wave
    double dcOffset; ///< added after rectifying
};

} // namespace vemo
