#pragma once

#include <cstddef>

namespace vemo {

/// The one parameter is the "Panic" button; the module has no "On" switch.
enum class PanicModuleParameter : std::size_t { panic, count };

} // namespace vemo
