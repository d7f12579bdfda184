#pragma once

#include <cstddef>
#include <cstdint>

namespace vemo {

enum class NoteLengthModuleParameter : std::size_t { on, trigger, sync, length, offset, count };

/// When a note starts: as played, or when its key is released.
enum class NoteLengthModuleParameterTriggerItem : int32_t { noteOn, noteOff };

} // namespace vemo
