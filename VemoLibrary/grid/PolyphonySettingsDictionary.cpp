/*
 * Names the polyphony rules, lists them, and converts polyphony settings to and from their saved
 * dictionary. Reading falls back field by field, so one unreadable field leaves the others as
 * saved.
 */
#include "VemoLibrary/grid/PolyphonySettingsDictionary.h"

#include "VemoLibrary/model/VariantValues.h"

namespace vemo {

namespace {

const QString voicesKey = QStringLiteral("voices");
const QString sameNoteRuleKey = QStringLiteral("sameNoteRule");
const QString priorityRuleKey = QStringLiteral("priorityRule");

/// The rule whose name is exactly the text, else the rule with raw value 0.
template <class Rule, std::size_t N>
Rule ruleNamed(const QVariant& value, const std::array<Rule, N>& rules) {
    // Names are compared exactly, so "highest" in lower case matches nothing and reads as the
    // first listed rule, Newest.
    const auto text = stringValue(value);
    if (text)
        for (Rule rule : rules)
            if (polyphonyRuleName(rule) == *text) return rule;
    return rules.front();
}

} // namespace

const std::array<PolyphonySameNoteRule, 2>& allPolyphonySameNoteRules() {
    // Built on the first call and returned by reference, so each caller iterates the same array;
    // ruleNamed takes its first element as the fallback.
    static const std::array<PolyphonySameNoteRule, 2> rules{PolyphonySameNoteRule::reuse,
                                                            PolyphonySameNoteRule::followPriority};
    return rules;
}

const std::array<PolyphonyPriorityRule, 4>& allPolyphonyPriorityRules() {
    static const std::array<PolyphonyPriorityRule, 4> rules{
        PolyphonyPriorityRule::newest, PolyphonyPriorityRule::oldest, PolyphonyPriorityRule::lowest,
        PolyphonyPriorityRule::highest};
    return rules;
}

QString polyphonyRuleName(PolyphonySameNoteRule rule) {
    switch (rule) {
    case PolyphonySameNoteRule::reuse:
        return QStringLiteral("Reuse Voice");
    case PolyphonySameNoteRule::followPriority:
        return QStringLiteral("Follow Priority");
    }
    // An enum value outside the cases gives an empty name, which reading back maps to the first
    // rule.
    return {};
}

QString polyphonyRuleName(PolyphonyPriorityRule rule) {
    switch (rule) {
    case PolyphonyPriorityRule::newest:
        return QStringLiteral("Newest");
    case PolyphonyPriorityRule::oldest:
        return QStringLiteral("Oldest");
    case PolyphonyPriorityRule::lowest:
        return QStringLiteral("Lowest");
    case PolyphonyPriorityRule::highest:
        return QStringLiteral("Highest");
    }
    return {};
}

QVariantMap polyphonySettingsDictionary(const PolyphonySettings& settings) {
    // The count is stored as a qlonglong so the variant holds a 64-bit integer.
    return {{voicesKey, static_cast<qlonglong>(settings.polyphony)},
            {sameNoteRuleKey, polyphonyRuleName(settings.sameNoteRule)},
            {priorityRuleKey, polyphonyRuleName(settings.priorityRule)}};
}

PolyphonySettings polyphonySettingsFromDictionary(const QVariant& value) {
    // A value that is not a dictionary becomes an empty map, so each field below takes its
    // fallback.
    const QVariantMap dictionary = dictionaryValue(value).value_or(QVariantMap{});
    PolyphonySettings settings;
    const auto voices = integerValue(dictionary.value(voicesKey));
    // A count must be present and supported, else one voice: a saved 3 reads as 1.
    settings.polyphony = voices && isSupportedVoiceCount(*voices) ? *voices : 1;
    settings.sameNoteRule =
        ruleNamed(dictionary.value(sameNoteRuleKey), allPolyphonySameNoteRules());
    settings.priorityRule =
        ruleNamed(dictionary.value(priorityRuleKey), allPolyphonyPriorityRules());
    return settings;
}

} // namespace vemo
