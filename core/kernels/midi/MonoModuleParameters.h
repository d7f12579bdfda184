#pragma once

#include <cstddef>
#include <cstdint>

namespace vemo {

enum class MonoModuleParameter : std::size_t { on, mode, count };

/// Values of the "Mode" parameter: after the sounding note's release, Stack plays the newest
/// note still held again, Queue leaves the held notes silent.
enum class MonoModuleParameterModeItem : int32_t { stack, queue };

} // namespace vemo
