/*
 * Backs a parameter's label button. Setters keep guarded pointers to the parameter, perform slots,
 * window info and links, and re-emit the notifications that depend on them. rebuildMenu() collects
 * groups from the current state, with entries capturing guarded copies of what they act on, and
 * activate() runs one through activateMenuEntry() using the same numbering as menuRows(). The open
 * modulator list lives in `target` and `sources` and changes only through setSourceModulators(),
 * which builds a new list view model when the target changes.
 */
#include "VemoLibrary/controls/ParameterButtonModel.h"

#include "VemoLibrary/controls/AUParameterViewModel.h"
#include "VemoLibrary/controls/MenuRows.h"
#include "VemoLibrary/grid/ModulatorInfo.h"

#include <cmath>

#include <utility>

namespace vemo {

namespace {

// Icon names count from one. For example, slot 0 gives "1.circle" or "1.circle.fill".
QString slotIcon(int slot, bool filled) {
    return QString::number(slot + 1) +
           (filled ? QStringLiteral(".circle.fill") : QStringLiteral(".circle"));
}

} // namespace

ParameterButtonModel::ParameterButtonModel(QObject* parent) : ControlMeasures(parent) {
    // Width and height derive from the unit length and the touch target, so both changes notify
    // sizeChanged.
    connect(this, &ControlMeasures::unitLengthChanged, this, &ParameterButtonModel::sizeChanged);
    connect(this, &ControlMeasures::touchTargetChanged, this, &ParameterButtonModel::sizeChanged);
}

double ParameterButtonModel::labelWidthFor(double labelWidth, double unitLength) {
    // For example, a width of 0 or NaN with unit length 8 gives 40, while a width of 60 stays 60.
    return std::isfinite(labelWidth) && labelWidth > 0.0 ? labelWidth : 5.0 * unitLength;
}

void ParameterButtonModel::setLabelWidth(double labelWidth) {
    if (givenLabelWidth == labelWidth) return;
    givenLabelWidth = labelWidth;
    Q_EMIT labelWidthChanged();
    Q_EMIT sizeChanged();
}

void ParameterButtonModel::setParameter(ParameterViewModel* parameter) {
    if (model == parameter) return;
    // Every connection from the old model to this object is dropped before the new model is taken.
    if (model) disconnect(model, nullptr, this, nullptr);
    model = parameter;
    if (model)
        connect(model, &ParameterViewModel::valueFormatChanged, this,
                &ParameterButtonModel::valueInputHintsChanged);
    Q_EMIT parameterChanged();
    // The hints depend on whether the new model is numeric, so they are re-announced on any swap.
    Q_EMIT valueInputHintsChanged();
}

int ParameterButtonModel::valueInputHints() const {
    Qt::InputMethodHints hints = Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase;
    if (model && model->isNumeric()) hints |= Qt::ImhPreferNumbers;
    return static_cast<int>(hints);
}

void ParameterButtonModel::setPerformSlot(int performSlot) {
    // Any slot outside the slot range becomes −1. For example, 8 and −5 both mean an ordinary
    // button.
    if (performSlot < 0 || performSlot >= PerformSlots::slotCount) performSlot = -1;
    if (slot == performSlot) return;
    slot = performSlot;
    Q_EMIT performSlotChanged();
    // isRenaming compares this slot with the renaming slot, so it may change with the slot.
    Q_EMIT isRenamingChanged();
}

void ParameterButtonModel::setPerform(PerformSlots* perform) {
    if (performModel == perform) return;
    if (performModel) disconnect(performModel, nullptr, this, nullptr);
    performModel = perform;
    if (performModel)
        connect(performModel, &PerformSlots::renamingItemChanged, this,
                &ParameterButtonModel::isRenamingChanged);
    Q_EMIT performChanged();
    Q_EMIT isRenamingChanged();
}

void ParameterButtonModel::setMainViewInfo(MainViewInfo* mainViewInfo) {
    if (windowInfo == mainViewInfo) return;
    windowInfo = mainViewInfo;
    Q_EMIT mainViewInfoChanged();
}

void ParameterButtonModel::setModulationLinks(ModulationLinksViewModel* modulationLinks) {
    if (links == modulationLinks) return;
    links = modulationLinks;
    Q_EMIT modulationLinksChanged();
}

QObject* ParameterButtonModel::modulationLinksObject() const {
    return links;
}

void ParameterButtonModel::setModulationLinksObject(QObject* object) {
    // A non-null object of another type casts to null and clears the links.
    setModulationLinks(qobject_cast<ModulationLinksViewModel*>(object));
}

void ParameterButtonModel::setDefaultParameterValues(const QStringList& values) {
    if (presetValues == values) return;
    presetValues = values;
    Q_EMIT defaultParameterValuesChanged();
}

void ParameterButtonModel::setHideMusicalKeyboard(bool hide) {
    if (hideKeyboard == hide) return;
    hideKeyboard = hide;
    Q_EMIT hideMusicalKeyboardChanged();
}

void ParameterButtonModel::dismissSourceModulators() {
    setSourceModulators(std::nullopt);
}

bool ParameterButtonModel::isRenaming() const {
    // A button with slot −1 is never renaming, whatever the renaming slot is.
    return slot >= 0 && performModel && performModel->renamingSlot() == slot;
}

void ParameterButtonModel::rebuildMenu() {
    sections.clear();
    // The perform and modulation groups appear only for an AUParameterViewModel. Any other
    // parameter model gets just the keyboard group.
    if (auto* parameter = qobject_cast<AUParameterViewModel*>(model.data())) {
        if (performModel)
            sections.push_back(slot >= 0 ? performSlotSection() : performSubmenu(parameter));
        if (parameter->parameter() && links && links->modulationLinks()) {
            ParameterMenuSection modulation;
            modulation.kind = ParameterMenuSection::Kind::entries;
            modulation.entries.push_back({tr("Edit Modulation"),
                                          QStringLiteral("slider.horizontal.2.square"), false, true,
                                          [this] { editModulation(); }});
            sections.push_back(std::move(modulation));
        }
    }
    // The keyboard group always comes last whenever a parameter model is set.
    if (model) sections.push_back(keyboardSection());
    Q_EMIT menuChanged();
}

void ParameterButtonModel::activate(int entryId) {
    activateMenuEntry(sections, entryId);
}

ParameterMenuSection ParameterButtonModel::performSubmenu(AUParameterViewModel* parameter) const {
    const auto& slots = performModel->items();
    const PerformSlots::Item own{-1, parameter};
    // The first slot equal to `own` (id −1, carrying this parameter) becomes the holder; −1 means
    // the parameter is in no slot.
    int holder = -1;
    for (const auto& item : slots)
        if (item == own) {
            holder = item.id;
            break;
        }

    ParameterMenuSection submenu;
    submenu.kind = ParameterMenuSection::Kind::submenu;
    submenu.title = tr("Edit Perform");
    // The submenu icon shows the holder's filled number, or a plain circle when the parameter is
    // in no slot.
    submenu.icon = holder >= 0 ? slotIcon(holder, true) : QStringLiteral("circle");

    // Entries capture guarded pointers, so an entry run after the perform slots or the view model
    // are gone does nothing.
    const QPointer<PerformSlots> perform = performModel;
    const QPointer<AUParameterViewModel> viewModel = parameter;
    const auto store = [perform, viewModel](int index, const QString& title) {
        if (perform) perform->assignSlot(index, viewModel, title);
    };
    const auto clear = [perform](int index) {
        if (perform) perform->unassignSlot(index);
    };
    for (const auto& item : slots) {
        const int n = item.id + 1;
        const QString slotTitle = item.viewModel->displayName();
        ParameterMenuEntry entry;
        // Each slot gets one of four entries. The parameter's own slot clears it, a slot holding
        // another parameter is replaced, and an empty slot either takes a move from the holder or
        // a fresh assignment.
        if (item == own) {
            entry = {tr("Unassign ") + slotTitle, slotIcon(item.id, true), false, true,
                     [clear, index = item.id] { clear(index); }};
        } else if (item.viewModel->parameter()) {
            entry = {tr("Replace ") + slotTitle, slotIcon(item.id, true), false, true,
                     [store, viewModel, index = item.id] {
                         // Replacing stores the parameter's short name, not the title of the slot
                         // it replaces.
                         if (viewModel) store(index, viewModel->shortName());
                     }};
        } else if (holder >= 0) {
            // Moving keeps the title the parameter had in its old slot, edited or not.
            entry = {tr("Reassign to Slot %1").arg(n), slotIcon(item.id, false), false, true,
                     [store, clear, from = holder, index = item.id,
                      title = slots[static_cast<std::size_t>(holder)].viewModel->displayName()] {
                         // The old slot is cleared before the new one is stored, so the parameter
                         // ends up in a single slot.
                         clear(from);
                         store(index, title);
                     }};
        } else {
            entry = {tr("Assign to Slot %1").arg(n), slotIcon(item.id, false), false, true,
                     [store, viewModel, index = item.id] {
                         if (viewModel) store(index, viewModel->shortName());
                     }};
        }
        submenu.entries.push_back(std::move(entry));
    }
    return submenu;
}

ParameterMenuSection ParameterButtonModel::performSlotSection() const {
    ParameterMenuSection section;
    const QPointer<PerformSlots> perform = performModel;
    const QPointer<MainViewInfo> info = windowInfo;
    // The slot is copied when the menu is built, so a later setPerformSlot() does not change which
    // slot these entries act on.
    const int index = slot;
    section.entries.push_back(
        {tr("Rename"), QStringLiteral("pencil"), false, true, [perform, info, index] {
             // The keyboard-hiding request is made before renaming starts.
             if (info) info->setShouldHideMusicalKeyboardDuringTyping(true);
             if (perform) perform->setRenamingSlot(index);
         }});
    section.entries.push_back(
        {tr("Unassign"), slotIcon(index, true), false, true, [perform, index] {
             if (perform) perform->unassignSlot(index);
         }});
    return section;
}

ParameterMenuSection ParameterButtonModel::keyboardSection() const {
    ParameterMenuSection section;
    const QPointer<ParameterViewModel> viewModel = model;
    // "Triplet" and "Dotted" appear only for a sync-offset parameter. Each is checked when the
    // displayed value equals the untranslated word, while the translated title is only shown.
    if (model->isSyncOffset()) {
        const std::pair<QString, QString> words[] = {{QStringLiteral("Triplet"), tr("Triplet")},
                                                     {QStringLiteral("Dotted"), tr("Dotted")}};
        for (const auto& [word, title] : words) {
            // The parameter's own parser reads the word, like typed text.
            section.entries.push_back(
                {title, QString(), model->displayValue() == word, true, [viewModel, word = word] {
                     if (viewModel) viewModel->setValueFromText(word);
                 }});
        }
    }
    // One "Set to" entry per item derived from the preset texts, with the value fixed when the
    // menu is built.
    for (const ParameterValueItem& item : model->defaultParameterValueItems(presetValues)) {
        section.entries.push_back({tr("Set to %1").arg(item.text), QString(), false, true,
                                   [viewModel, value = item.value] {
                                       if (viewModel) viewModel->setParameterValue(value);
                                   }});
    }
    const QPointer<MainViewInfo> info = windowInfo;
    section.entries.push_back({tr("Enter Value"), QStringLiteral("keyboard"), false, true,
                               [viewModel, info, hide = hideKeyboard] {
                                   if (hide && info)
                                       info->setShouldHideMusicalKeyboardDuringTyping(true);
                                   if (viewModel) viewModel->setInTextInputMode(true);
                               }});
    return section;
}

void ParameterButtonModel::editModulation() {
    auto* parameter = qobject_cast<AUParameterViewModel*>(model.data());
    const auto bound = parameter ? parameter->parameter() : nullptr;
    ModulationLinks* modulationLinks = links ? links->modulationLinks() : nullptr;
    // Without a bound parameter or modulation links, the list closes.
    if (!bound || !modulationLinks) return setSourceModulators(std::nullopt);
    setSourceModulators(modulationLinks->target(bound->address()));
}

void ParameterButtonModel::setSourceModulators(std::optional<ModulationLinks::Target> newTarget) {
    // Only presence, module and parameterIndex decide a change. The new target is stored even when
    // nothing counts as changed.
    const bool changed = target.has_value() != newTarget.has_value() ||
                         (target && (target->module != newTarget->module ||
                                     target->parameterIndex != newTarget->parameterIndex));
    target = std::move(newTarget);
    if (!changed) return;
    // A list opens with the links as they are at that moment.
    SourceModulatorsViewModel* old = sources;
    ModulationLinks* modulationLinks = links ? links->modulationLinks() : nullptr;
    // The new list view model is parented to this object and built from the links as they are now.
    sources = target && modulationLinks
                  ? new SourceModulatorsViewModel(*target, *modulationLinks, this)
                  : nullptr;
    Q_EMIT sourceModulatorsChanged();
    // deleteLater() defers deletion to the event loop, after views have heard
    // sourceModulatorsChanged.
    if (old != nullptr) old->deleteLater();
}

QString ParameterButtonModel::modulatorDragType() {
    return ModulatorInfo::modulatorInfoType();
}

bool ParameterButtonModel::acceptsModulatorDrag(const QStringList& dragKeys) const {
    // A drag must carry both the modulator type and this window's non-empty drag key. A drag from
    // another window lacks that key.
    return links && !links->windowDragKey().isEmpty() &&
           dragKeys.contains(ModulatorInfo::modulatorInfoType()) &&
           dragKeys.contains(links->windowDragKey());
}

bool ParameterButtonModel::dropModulator(const QStringList& dragKeys,
                                         const QString& modulatorInfo) {
    if (!acceptsModulatorDrag(dragKeys)) return false;
    const std::optional<ModulatorInfo> info = ModulatorInfo::decode(modulatorInfo.toUtf8());
    auto* parameter = qobject_cast<AUParameterViewModel*>(model.data());
    const auto bound = parameter ? parameter->parameter() : nullptr;
    // `links` is non-null here because acceptsModulatorDrag() already checked it.
    ModulationLinks* modulationLinks = links->modulationLinks();
    if (!info || !bound || !modulationLinks) return false;
    const std::optional<ModulationLinks::Target> dropTarget =
        modulationLinks->target(bound->address());
    // A parameter of no linked module (its module went while the button stayed) takes the
    // drop all the same: nothing is linked and no list stays open.
    if (!dropTarget) {
        setSourceModulators(std::nullopt);
        return true;
    }
    modulationLinks->addLink(info->address, *dropTarget);
    // The list opens afresh, so it shows the new link even when it was open already.
    setSourceModulators(std::nullopt);
    // Closing first makes the second call count as a change even for the same target, so the list
    // view model is rebuilt.
    setSourceModulators(dropTarget);
    return true;
}

void ParameterButtonModel::submitValueText(const QString& text) {
    if (!model) return;
    // An empty text commits nothing but still leaves text input.
    if (!text.isEmpty()) model->setValueFromText(text);
    model->setInTextInputMode(false);
}

void ParameterButtonModel::endValueTextInput() {
    if (model) model->setInTextInputMode(false);
}

void ParameterButtonModel::submitRename(const QString& title) {
    if (!title.isEmpty() && performModel && slot >= 0) {
        // The item at the slot's position keeps its view model; only its title is replaced.
        const auto& item = performModel->items()[static_cast<std::size_t>(slot)];
        performModel->assignSlot(item.id, item.viewModel, title);
    }
    // This ends the parameter's text input; clearing the renaming slot is left to endRename().
    if (model) model->setInTextInputMode(false);
}

void ParameterButtonModel::endRename() {
    if (performModel) performModel->setRenamingSlot(-1);
}

// Numbers entries with the same running counter as menuRows(), so ids match activate(). Unlike
// menuRows(), groups without entries still appear and no separators or headers are added.
QVariantList ParameterButtonModel::menuVariant() const {
    QVariantList menu;
    int id = 0;
    for (const ParameterMenuSection& section : sections) {
        QVariantList entries;
        for (const ParameterMenuEntry& entry : section.entries) {
            entries.append(QVariantMap{{QStringLiteral("id"), id++},
                                       {QStringLiteral("title"), entry.title},
                                       {QStringLiteral("icon"), entry.icon},
                                       {QStringLiteral("checked"), entry.checked},
                                       {QStringLiteral("enabled"), entry.enabled}});
        }
        // A group that is neither a submenu nor plain entries is reported as "section".
        const QString kind =
            section.kind == ParameterMenuSection::Kind::submenu   ? QStringLiteral("submenu")
            : section.kind == ParameterMenuSection::Kind::entries ? QStringLiteral("entries")
                                                                  : QStringLiteral("section");
        menu.append(QVariantMap{{QStringLiteral("kind"), kind},
                                {QStringLiteral("title"), section.title},
                                {QStringLiteral("icon"), section.icon},
                                {QStringLiteral("entries"), entries}});
    }
    return menu;
}

QVariantList ParameterButtonModel::menuRowsVariant() const {
    return menuRows(sections);
}

} // namespace vemo
