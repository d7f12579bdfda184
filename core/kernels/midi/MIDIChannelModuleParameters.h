#pragma once

#include <cstddef>
#include <cstdint>

namespace vemo {

enum class MIDIChannelModuleParameter : std::size_t { on, mode, channel, count };

/// Values of the "Mode" parameter.
enum class MIDIChannelModuleParameterModeItem : int32_t { filter, modify };

} // namespace vemo
