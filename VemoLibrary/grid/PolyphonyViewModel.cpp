/*
 * Builds the polyphony menu's titles and sections and drives the grid's polyphony settings from
 * it. Each setter reads the full current settings, replaces one field and hands the whole struct
 * to apply, which stores it in the grid and signals the menu. The help page is held here as an
 * optional, set by showHelp and cleared by dismissHelp.
 */
#include "VemoLibrary/grid/PolyphonyViewModel.h"

#include "VemoLibrary/grid/ModuleGrid.h"
#include "VemoLibrary/grid/PolyphonySettingsDictionary.h"

namespace vemo {

QString polyphonyVoiceCountTitle(int64_t voices) {
    return voices == 1 ? QStringLiteral("Mono") : QStringLiteral("Poly %1").arg(voices);
}

QString polyphonyLabelText(int64_t voices, double width, double touchTarget) {
    // With a 44-point touch target, an 80-point bar shows "4" because 88 > 80, while a 100-point
    // bar shows "Poly 4".
    if (2.0 * touchTarget > width) return QString::number(voices);
    return polyphonyVoiceCountTitle(voices);
}

std::vector<PolyphonyMenuSection> polyphonyMenuSections(const PolyphonySettings& settings) {
    std::vector<PolyphonyMenuSection> sections;

    PolyphonyMenuSection counts{QStringLiteral("Polyphony"), {}};
    for (int64_t n : polyphonyVoiceCounts)
        counts.items.push_back({polyphonyVoiceCountTitle(n), {}, n == settings.polyphony, n});
    sections.push_back(std::move(counts));

    // The rules choose among voices: with one voice there is nothing to choose.
    if (settings.polyphony >= 2) {
        PolyphonyMenuSection sameNote{QStringLiteral("Same Note"), {}};
        for (PolyphonySameNoteRule rule : allPolyphonySameNoteRules())
            sameNote.items.push_back(
                {polyphonyRuleName(rule), {}, rule == settings.sameNoteRule, rule});
        sections.push_back(std::move(sameNote));

        PolyphonyMenuSection priority{QStringLiteral("Voice Priority"), {}};
        for (PolyphonyPriorityRule rule : allPolyphonyPriorityRules())
            priority.items.push_back(
                {polyphonyRuleName(rule), {}, rule == settings.priorityRule, rule});
        sections.push_back(std::move(priority));
    }

    // The help section always comes last, with no title and never checked.
    sections.push_back({QString(),
                        {{QStringLiteral("Help"), QStringLiteral("questionmark.circle"), false,
                          PolyphonyHelpAction{}}}});
    return sections;
}

HelpDocument polyphonyHelpDocument() {
    return HelpDocument{
        QStringLiteral("Polyphony Settings Help"),
        QStringLiteral("These settings define voice allocation rules and are stored as part of "
                       "the preset."),
        {{QStringLiteral("Polyphony"), QStringLiteral("Sets the maximum number of active voices.")},
         {QStringLiteral("Same Note"),
          QStringLiteral("Sets whether to reuse a voice if its associated note is the same as the "
                         "newest note or to always follow the Voice Priority setting. The latter "
                         "makes it possible to have multiple voices playing the same note.")},
         {QStringLiteral("Voice Priority"),
          QStringLiteral("Prioritises voice allocation based on whether the note is newest, "
                         "oldest, lowest or highest.")}},
        std::nullopt,
    };
}

PolyphonyViewModel::PolyphonyViewModel(ModuleGrid& moduleGrid, QObject* parent)
    : QObject(parent), grid(&moduleGrid) {
    // Writes back the settings it just read, which is what makes them reach the engine at once.
    apply(moduleGrid.polyphonySettings());
}

PolyphonySettings PolyphonyViewModel::settings() const {
    // The grid is held by QPointer, which turns null when the grid is destroyed; settings then
    // falls back to the defaults while apply does nothing.
    return grid ? grid->polyphonySettings() : newGridPolyphonySettings;
}

void PolyphonyViewModel::apply(const PolyphonySettings& settings) {
    if (!grid) return;
    grid->setPolyphonySettings(settings);
    Q_EMIT changed();
}

void PolyphonyViewModel::setVoices(int64_t voices) {
    // Refused before any read, so no write and no signal follow.
    if (!isSupportedVoiceCount(voices)) return;
    PolyphonySettings s = settings();
    s.polyphony = voices;
    apply(s);
}

void PolyphonyViewModel::setSameNoteRule(PolyphonySameNoteRule rule) {
    PolyphonySettings s = settings();
    s.sameNoteRule = rule;
    apply(s);
}

void PolyphonyViewModel::setPriorityRule(PolyphonyPriorityRule rule) {
    PolyphonySettings s = settings();
    s.priorityRule = rule;
    apply(s);
}

void PolyphonyViewModel::choose(const PolyphonyMenuItem& item) {
    // Returning early also means reselecting the current choice sends no changed signal.
    if (item.isChecked) return;
    std::visit(
        [this](const auto& action) {
            using Action = std::decay_t<decltype(action)>;
            // Dispatches on the variant's held type: an int64_t is a voice count, the two rule
            // enums go to their setters, and the remaining PolyphonyHelpAction opens help.
            if constexpr (std::is_same_v<Action, int64_t>)
                setVoices(action);
            else if constexpr (std::is_same_v<Action, PolyphonySameNoteRule>)
                setSameNoteRule(action);
            else if constexpr (std::is_same_v<Action, PolyphonyPriorityRule>)
                setPriorityRule(action);
            else
                showHelp();
        },
        item.action);
}

void PolyphonyViewModel::showHelp() {
    // Emits even when help is already shown, replacing the page with a fresh one.
    helpDocument = polyphonyHelpDocument();
    Q_EMIT helpChanged();
}

void PolyphonyViewModel::dismissHelp() {
    // No signal when nothing is shown.
    if (!helpDocument) return;
    helpDocument.reset();
    Q_EMIT helpChanged();
}

} // namespace vemo
