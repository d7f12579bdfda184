#pragma once

#include "VemoLibrary/model/HelpDocument.h"
#include "core/engine/PolyphonySettings.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace vemo {

class ModuleGrid;

/// The help entry of the polyphony menu.
struct PolyphonyHelpAction {
    friend bool operator==(const PolyphonyHelpAction&, const PolyphonyHelpAction&) = default;
};

/// One entry of the polyphony menu and what choosing it does.
struct PolyphonyMenuItem {
    using Action =
        std::variant<int64_t, PolyphonySameNoteRule, PolyphonyPriorityRule, PolyphonyHelpAction>;

    QString title;
    /// A symbol name shown before the title, or empty.
    QString symbol;
    bool isChecked = false;
    /// A voice count, a rule, or the help.
    Action action;

    friend bool operator==(const PolyphonyMenuItem&, const PolyphonyMenuItem&) = default;
};

struct PolyphonyMenuSection {
    /// Empty for the untitled help section.
    QString title;
    std::vector<PolyphonyMenuItem> items;

    friend bool operator==(const PolyphonyMenuSection&, const PolyphonyMenuSection&) = default;
};

/// "Mono" for one voice, else "Poly n".
QString polyphonyVoiceCountTitle(int64_t voices);
/// The menu's label: the bare count when the bar gives it less than two touch targets of width,
/// else the voice count's title.
QString polyphonyLabelText(int64_t voices, double width, double touchTarget);
/// The menu for the settings: "Polyphony" with the four counts; with two voices or more
/// "Same Note" and "Voice Priority" with every rule; then the untitled help section. The
/// current choices carry the check mark.
std::vector<PolyphonyMenuSection> polyphonyMenuSections(const PolyphonySettings& settings);
/// The page the help entry shows.
HelpDocument polyphonyHelpDocument();

/// The top bar's polyphony menu: reads and writes the grid's settings, each write reaching the
/// engine whole. Made once by the grid view model, which announces a change after every grid
/// change so that a load shows in the menu. Main thread.
class PolyphonyViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(int voices READ voiceCount WRITE setVoiceCount NOTIFY changed)
    Q_PROPERTY(bool isHelpPresented READ isHelpPresented NOTIFY helpChanged)

public:
    /// Hands the grid's current settings to the engine, so it holds them from the moment the
    /// window exists.
    explicit PolyphonyViewModel(ModuleGrid& moduleGrid, QObject* parent = nullptr);

    /// The grid's settings; the defaults of a new grid once the grid is gone.
    PolyphonySettings settings() const;

    int64_t voices() const { return settings().polyphony; }
    /// Counts other than 1, 2, 4 and 8 are refused.
    void setVoices(int64_t voices);
    PolyphonySameNoteRule sameNoteRule() const { return settings().sameNoteRule; }
    void setSameNoteRule(PolyphonySameNoteRule rule);
    PolyphonyPriorityRule priorityRule() const { return settings().priorityRule; }
    void setPriorityRule(PolyphonyPriorityRule rule);

    std::vector<PolyphonyMenuSection> menuSections() const {
        return polyphonyMenuSections(settings());
    }
    /// Does what the entry says; a checked entry changes nothing.
    void choose(const PolyphonyMenuItem& item);

    /// The help page while it is shown.
    const std::optional<HelpDocument>& help() const { return helpDocument; }
    bool isHelpPresented() const { return helpDocument.has_value(); }
    Q_INVOKABLE void showHelp();
    /// The popover was dismissed.
    Q_INVOKABLE void dismissHelp();

    /// Tells the menu to read the settings again (after a load, which bypasses this model).
    void announceChange() { Q_EMIT changed(); }

Q_SIGNALS:
    void changed();
    void helpChanged();

private:
    int voiceCount() const { return static_cast<int>(voices()); }
    void setVoiceCount(int voices) { setVoices(voices); }
    /// Stores the settings in the grid, which hands them to the engine, and announces them.
    void apply(const PolyphonySettings& settings);

    QPointer<ModuleGrid> grid;
    std::optional<HelpDocument> helpDocument;
};

} // namespace vemo
