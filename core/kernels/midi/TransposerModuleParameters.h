/*
 * Indices of the Transposer module's parameters, with count last.
 */
#pragma once

#include <cstddef>

namespace vemo {

enum class TransposerModuleParameter : std::size_t { on, semitones, count };

} // namespace vemo
