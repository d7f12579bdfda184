#include "VemoLibrary/browser/PresetSelectorModel.h"

#include "VemoLibrary/presets/PresetManager.h"

#include <QRandomGenerator>
#include <QVariantMap>

namespace vemo {

PresetSelectorModel::PresetSelectorModel(QObject* parent)
    : QObject(parent),
      drawFace([] { return static_cast<int>(QRandomGenerator::global()->bounded(1, 7)); }) {}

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
        browserObserver = connect(browser, &PresetBrowserViewModel::changed, this,
                                  &PresetSelectorModel::stateChanged);
    Q_EMIT viewModelChanged();
    Q_EMIT stateChanged();
}

void PresetSelectorModel::setSelectionMode(SelectionMode selectionMode) {
    if (mode == selectionMode) return;
    mode = selectionMode;
    Q_EMIT selectionModeChanged();
    Q_EMIT stateChanged();
}

void PresetSelectorModel::setSelectionModeIndex(int index) {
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

void PresetSelectorModel::rollDice() {
    nextDie = QStringLiteral("die.face.%1").arg(drawFace());
    previousDie = QStringLiteral("die.face.%1").arg(drawFace());
    Q_EMIT stateChanged();
}

void PresetSelectorModel::random() {
    rollDice();
    if (isRandomEnabled()) browser->selectRandomPreset();
}

void PresetSelectorModel::previous() {
    if (!isPreviousEnabled()) return;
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
