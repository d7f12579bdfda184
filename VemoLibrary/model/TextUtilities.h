#pragma once

#include <QString>

#include <vector>

namespace vemo {

/// A run-together identifier back to words: a space before a capital that follows a non-capital,
/// and before the last capital of a run when a non-capital, non-hyphen follows; nothing right
/// after a hyphen. "VPSOscillator" → "VPS Oscillator", "MIDI-Source" stays.
QString insertingSpacesBetweenWords(const QString& text);

/// The identifier made from a display text: spaces removed, every hair-space "/" hair-space
/// turned into "-". Module identifiers, stored module kinds and key paths use it.
QString identifierForm(const QString& text);

/// A name's key for plain text order: canonically composed, as code points, so upper case sorts
/// before lower case and no language's collation applies.
std::vector<char32_t> codePointSortKey(const QString& name);

} // namespace vemo
