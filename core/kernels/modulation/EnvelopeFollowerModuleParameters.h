#pragma once

#include <cstddef>
#include <cstdint>

namespace vemo {

enum class EnvelopeFollowerModuleParameter : std::size_t { on, mode, attack, hold, release, count };

/// Items of the Mode list; item = list index = the kernel's Mode value.
enum class EnvelopeFollowerModuleParameterModeItem : int32_t { peak, rms, count };

} // namespace vemo
