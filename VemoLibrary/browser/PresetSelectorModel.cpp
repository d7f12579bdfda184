/*
 * Backs the preset selector bar: previous and next symbols, their enabled states, and the menu
 * entries, all re-signalled whenever the browser view model or the selection mode changes. In
 * alphabetical mode previous and next step through the presets. In random mode both pick a random
 * preset of the selected group and redraw the two die faces shown on the buttons. Each menu entry
 * carries a string id that activate() dispatches back to the mode setter or the browser.
 */
#include "VemoLibrary/browser/PresetSelectorModel.h"

#include "VemoLibrary/presets/PresetManager.h"

#include <QRandomGenerator>
#include <QVariantMap>

namespace vemo {

PresetSelectorModel::PresetSelectorModel(QObject* parent)
    : QObject(parent),
      drawFace([] { return static_cast<int>(QRandomGenerator::global()->bounded(1, 7)); }) {}

// Only these two exact titles map back; any other string, including one differing in case, gives
// nullopt.
std::optional<PresetSelectorModel::SelectionMode>
PresetSelectorModel::selectionModeFromRawValue(const QString& rawValue) {
    if (rawValue == QStringLiteral("Alphabetical")) return SelectionMode::alphabetical;
    if (rawValue == QStringLiteral("Random in Group")) return SelectionMode::random;
    return std::nullopt;
}

QString PresetSelectorModel::rawValue(SelectionMode selectionMode) {
    return selectionMode == SelectionMode::alphabetical ? QStringLiteral("Alphabetical")
                                                        : QStringLiteral("Random in Group");
}

void PresetSelectorModel::setViewModel(PresetBrowserViewModel* viewModel) {
    if (browser == viewModel) return;
    disconnect(browserObserver);
    browser = viewModel;
    if (browser)
        browserObserver = connect(browser, &PresetBrowserViewModel::changed, this, [this] {
            // Any browser change can alter the enabled states and the starter list, so both the
            // state and the menu are re-signalled.
            Q_EMIT stateChanged();
            Q_EMIT menuChanged();
        });
    Q_EMIT viewModelChanged();
    Q_EMIT stateChanged();
    Q_EMIT menuChanged();
}

void PresetSelectorModel::setSelectionMode(SelectionMode selectionMode) {
    if (mode == selectionMode) return;
    mode = selectionMode;
    Q_EMIT selectionModeChanged();
    Q_EMIT stateChanged();
    Q_EMIT menuChanged();
}

void PresetSelectorModel::setSelectionModeIndex(int index) {
    // Other indices are ignored, so an id such as "mode:7" changes nothing.
    if (index == 0 || index == 1) setSelectionMode(static_cast<SelectionMode>(index));
}

QVariantList PresetSelectorModel::selectionModes() {
    return {
        QVariantMap{
            {QStringLiteral("title"), rawValue(SelectionMode::alphabetical)},
            {QStringLiteral("symbol"),
             QStringLiteral("arrowtriangle.left.and.line.vertical.and.arrowtriangle.right")}},
        QVariantMap{{QStringLiteral("title"), rawValue(SelectionMode::random)},
                    {QStringLiteral("symbol"), QStringLiteral("die.face.6")}},
    };
}

QString PresetSelectorModel::previousSymbol() const {
    return mode == SelectionMode::random ? previousDie
                                         : QStringLiteral("arrowtriangle.backward.fill");
}

QString PresetSelectorModel::nextSymbol() const {
    return mode == SelectionMode::random ? nextDie : QStringLiteral("arrowtriangle.forward.fill");
}

bool PresetSelectorModel::isRandomEnabled() const {
    // Random selection needs at least two presets in the selected group; with fewer, both random
    // buttons are disabled.
    return browser && browser->presetManager().selectedGroupPresetNames().size() >= 2;
}

bool PresetSelectorModel::isPreviousEnabled() const {
    if (!browser) return false;
    if (mode == SelectionMode::random) return isRandomEnabled();
    const PresetPath& path = browser->presetManager().selectedPresetPath();
    return !path.isRestoredState() &&
           !(path.isStarterPreset() && path.name() == QStringLiteral("Default"));
}

bool PresetSelectorModel::isNextEnabled() const {
    if (!browser) return false;
    if (mode == SelectionMode::random) return isRandomEnabled();
    return !browser->isLastPresetSelected();
}

QVariantList PresetSelectorModel::menuEntries() const {
    QVariantList entries;
    const auto add = [&](const QString& id, const QString& name, const QString& title,
                         const QString& symbol, bool isSectionStart, bool isChosen = false,
                         bool isEnabled = true) {
        entries.append(QVariantMap{{QStringLiteral("id"), id},
                                   {QStringLiteral("name"), name},
                                   {QStringLiteral("title"), title},
                                   {QStringLiteral("symbol"), symbol},
                                   {QStringLiteral("isChosen"), isChosen},
                                   {QStringLiteral("isEnabled"), isEnabled},
                                   {QStringLiteral("isSectionStart"), isSectionStart}});
    };
    // The picker: its title, then one entry per mode.
    add(QString(), QStringLiteral("selectionModeTitle"), QStringLiteral("Selection Mode"),
        QString(), false, false, false);
    const QVariantList modes = selectionModes();
    // Mode entries get the ids "mode:0" and "mode:1" from their position in selectionModes();
    // activate() reads the number back after the prefix. The chosen one is the entry matching
    // selectionModeIndex().
    for (int index = 0; index < modes.size(); ++index) {
        const QVariantMap entry = modes[index].toMap();
        const QString title = entry[QStringLiteral("title")].toString();
        add(QStringLiteral("mode:%1").arg(index), QStringLiteral("mode_") + title, title,
            entry[QStringLiteral("symbol")].toString(), false, index == selectionModeIndex());
    }
    if (browser) {
        // Only the first starter preset starts a section, so all starters form one block under the
        // mode picker.
        bool first = true;
        for (const QVariant& starter : browser->starterPresets()) {
            const QVariantMap entry = starter.toMap();
            const QString name = entry[QStringLiteral("name")].toString();
            add(QStringLiteral("starter:") + name, QStringLiteral("starter_") + name, name,
                entry[QStringLiteral("symbol")].toString(), first);
            first = false;
        }
    }
    add(QStringLiteral("save"), QStringLiteral("savePresetEntry"),
        presetBrowserActionTitle(PresetBrowserAction::savePreset),
        presetBrowserActionSymbol(PresetBrowserAction::savePreset), true);
    // Save and Export follows Save in the same section; search and help each start their own.
    add(QStringLiteral("saveAndExport"), QStringLiteral("saveAndExportEntry"),
        presetBrowserActionTitle(PresetBrowserAction::saveAndExportPreset),
        presetBrowserActionSymbol(PresetBrowserAction::saveAndExportPreset), false);
    add(QStringLiteral("search"), QStringLiteral("presetSearchEntry"),
        presetBrowserActionTitle(PresetBrowserAction::presetSearch),
        presetBrowserActionSymbol(PresetBrowserAction::presetSearch), true);
    add(QStringLiteral("help"), QStringLiteral("helpEntry"), QStringLiteral("Help"),
        QStringLiteral("questionmark.circle"), true);
    return entries;
}

void PresetSelectorModel::activate(const QString& id, MainViewInfo* mainViewInfo) {
    if (id.startsWith(QStringLiteral("mode:"))) {
        // mid(5) strips "mode:"; a non-numeric rest gives 0 from toInt(), which
        // setSelectionModeIndex accepts.
        setSelectionModeIndex(id.mid(5).toInt());
        return;
    }
    // Switching mode works without a view model; every other entry needs one.
    if (!browser) return;
    if (id.startsWith(QStringLiteral("starter:")))
        browser->selectStarterPreset(id.mid(8));
    else if (id == QStringLiteral("save"))
        browser->requestSave(false);
    else if (id == QStringLiteral("saveAndExport"))
        browser->requestSave(true);
    else if (id == QStringLiteral("search"))
        browser->requestPresetSearch(mainViewInfo);
    else if (id == QStringLiteral("help"))
        browser->showHelp();
}

void PresetSelectorModel::rollDice() {
    nextDie = QStringLiteral("die.face.%1").arg(drawFace());
    // The two faces are drawn independently, so both buttons can show the same face.
    previousDie = QStringLiteral("die.face.%1").arg(drawFace());
    Q_EMIT stateChanged();
}

void PresetSelectorModel::random() {
    rollDice();
    // The dice are rolled even when random selection is off; isRandomEnabled() also confirms the
    // view model is set before it is used.
    if (isRandomEnabled()) browser->selectRandomPreset();
}

void PresetSelectorModel::previous() {
    if (!isPreviousEnabled()) return;
    // In random mode both directions do the same thing; the enabled check above has already
    // required at least two presets.
    if (mode == SelectionMode::random)
        random();
    else
        browser->selectPreviousPreset();
}

void PresetSelectorModel::next() {
    if (!isNextEnabled()) return;
    if (mode == SelectionMode::random)
        random();
    else
        browser->selectNextPreset();
}

} // namespace vemo
