#pragma once

#include <cstddef>
#include <cstdint>

namespace vemo {

enum class NoteRangeModuleParameter : std::size_t { on, mode, lowest, highest, count };

/// Values of the "Mode" parameter.
enum class NoteRangeModuleParameterModeItem : int32_t { filter, transpose };

} // namespace vemo
