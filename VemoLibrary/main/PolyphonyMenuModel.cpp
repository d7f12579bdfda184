/*
 * Keeps the polyphony menu's label, rows and help page in step with a PolyphonyViewModel. Its
 * change and help signals, and its destruction, re-signal the label and rebuild or drop the help
 * page. menuRows rebuilds the sections whose entries choose() runs.
 */
#include "VemoLibrary/main/PolyphonyMenuModel.h"

#include "VemoLibrary/controls/MenuRows.h"
#include "VemoLibrary/grid/PolyphonySettingsDictionary.h"

namespace vemo {

PolyphonyMenuModel::PolyphonyMenuModel(QObject* parent) : QObject(parent) {}

void PolyphonyMenuModel::setViewModel(PolyphonyViewModel* viewModel) {
    if (polyphony == viewModel) return;
    for (const QMetaObject::Connection& connection : connections) disconnect(connection);
    connections.clear();
    polyphony = viewModel;
    if (viewModel != nullptr) {
        connections.append(connect(viewModel, &PolyphonyViewModel::changed, this,
                                   &PolyphonyMenuModel::labelTextChanged));
        connections.append(
            connect(viewModel, &PolyphonyViewModel::helpChanged, this, [this] { followHelp(); }));
        // Losing the view model re-signals the label and removes a shown help page.
        connections.append(connect(viewModel, &QObject::destroyed, this, [this] {
            Q_EMIT labelTextChanged();
            followHelp();
        }));
    }
    Q_EMIT viewModelChanged();
    Q_EMIT labelTextChanged();
    followHelp();
}

void PolyphonyMenuModel::setWidth(double width) {
    if (controlWidth == width) return;
    controlWidth = width;
    Q_EMIT labelTextChanged();
}

void PolyphonyMenuModel::setTouchTarget(double touchTarget) {
    if (target == touchTarget) return;
    target = touchTarget;
    Q_EMIT labelTextChanged();
}

QString PolyphonyMenuModel::labelText() const {
    // Without a view model, the label shows the new-grid default polyphony.
    const int64_t voices = polyphony ? polyphony->voices() : newGridPolyphonySettings.polyphony;
    return polyphonyLabelText(voices, controlWidth, target);
}

QVariantList PolyphonyMenuModel::menuRows() {
    // Sections are rebuilt on every read, so choose() ids refer to the rows read last; with no
    // view model, none remain.
    sections.clear();
    if (!polyphony) return {};
    for (const PolyphonyMenuSection& section : polyphony->menuSections()) {
        ParameterMenuSection group;
        group.title = section.title;
        for (const PolyphonyMenuItem& item : section.items) {
            // Each entry holds a guarded pointer, so a choice made after the view model is gone
            // does nothing.
            const QPointer<PolyphonyViewModel> model = polyphony;
            group.entries.push_back({item.title, item.symbol, item.isChecked, true, [model, item] {
                                         if (model) model->choose(item);
                                     }});
        }
        sections.push_back(std::move(group));
    }
    return vemo::menuRows(sections);
}

void PolyphonyMenuModel::choose(int id) {
    activateMenuEntry(sections, id);
}

void PolyphonyMenuModel::dismissHelp() {
    if (polyphony) polyphony->dismissHelp();
}

void PolyphonyMenuModel::followHelp() {
    const bool shown = polyphony && polyphony->isHelpPresented();
    // The page changes only when "shown" and "exists" differ, so repeated help signals neither
    // rebuild it nor re-signal.
    if (shown == !helpPage.isNull()) return;
    if (helpPage) helpPage->deleteLater();
    helpPage = shown ? new DocumentHelpViewModel(*polyphony->help(), this) : nullptr;
    Q_EMIT helpChanged();
}

} // namespace vemo
