#pragma once

#include "core/engine/PolyphonySettings.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <array>
#include <cstdint>

namespace vemo {

/// The voice counts a preset can choose, in menu order.
inline constexpr std::array<int64_t, 4> polyphonyVoiceCounts{1, 2, 4, 8};

/// What a newly created grid starts with; a saved form without settings reads as one voice.
inline constexpr PolyphonySettings newGridPolyphonySettings{4, PolyphonySameNoteRule::reuse,
                                                            PolyphonyPriorityRule::newest};

/// Every rule in raw value order.
const std::array<PolyphonySameNoteRule, 2>& allPolyphonySameNoteRules();
const std::array<PolyphonyPriorityRule, 4>& allPolyphonyPriorityRules();

/// A rule's identity, saved form and menu title: "Reuse Voice", "Follow Priority"; "Newest",
/// "Oldest", "Lowest", "Highest".
QString polyphonyRuleName(PolyphonySameNoteRule rule);
QString polyphonyRuleName(PolyphonyPriorityRule rule);

/// The saved form: {"voices": n, "sameNoteRule": name, "priorityRule": name}.
QVariantMap polyphonySettingsDictionary(const PolyphonySettings& settings);

/// Reads the saved form from any value, field by field: a voice count that is not a whole 1, 2,
/// 4 or 8 reads as 1, a rule whose text is not exactly one of the names as Reuse Voice or
/// Newest; a value that is not a dictionary gives {1, Reuse Voice, Newest}.
PolyphonySettings polyphonySettingsFromDictionary(const QVariant& value);

} // namespace vemo
