#pragma once

#include <cstddef>
#include <cstdint>

namespace vemo {

enum class NoteChanceModuleParameter : std::size_t { on, chance, count };

/// The Note Chance editor's record: the latest decisions as a stack of 9-bit entries, newest
/// in bits 0-8. Per entry: bits 0-6 the note, bit 7 passed, bit 8 dropped; an entry with
/// neither bit ends the history.
struct NoteChanceModuleData {
    uint64_t history = 0;
};

} // namespace vemo
