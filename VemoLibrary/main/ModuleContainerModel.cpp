/*
 * Models the frame around one module editor. The frame sets the view model, the theme's measures
 * and the window state; the size, power and badge state are computed from them on each read.
 * followViewModel re-connects this model to the view model's expanded, gesture and power signals,
 * so stateChanged fires whenever any of them changes. The menu actions resolve the module's grid,
 * and act only when the grid and module exist. The help page is owned here, and at most one exists
 * at a time.
 */
#include "VemoLibrary/main/ModuleContainerModel.h"

#include "VemoLibrary/grid/ModuleGrid.h"
#include "VemoLibrary/grid/ModuleTypeMenu.h"
#include "VemoLibrary/model/ModuleCategory.h"
#include "VemoLibrary/model/VemoModule.h"

namespace vemo {

ModuleContainerModel::ModuleContainerModel(QObject* parent) : QObject(parent) {}

void ModuleContainerModel::setViewModel(ModuleViewModel* viewModel) {
    if (model == viewModel) return;
    model = viewModel;
    // Connections are rebuilt before the signals go out, so readers of the new state are already
    // tracking the new view model.
    followViewModel();
    Q_EMIT viewModelChanged();
    Q_EMIT stateChanged();
}

void ModuleContainerModel::followViewModel() {
    // Dropping the previous view model's connections stops its signals from changing this frame's
    // state.
    for (const QMetaObject::Connection& connection : connections) disconnect(connection);
    connections.clear();
    if (!model) return;
    // Every tracked signal maps to the one stateChanged, because each derived flag may read any of
    // these values.
    const auto changed = [this] { Q_EMIT stateChanged(); };
    if (ModuleInfo* moduleInfo = model->moduleInfo()) {
        connections << connect(moduleInfo, &ModuleInfo::isExpandedChanged, this, changed);
        connections << connect(moduleInfo, &ModuleInfo::isGestureActiveChanged, this, changed);
    }
    AUParameterViewModel* on = model->on();
    connections << connect(on, &ParameterViewModel::valueChanged, this, changed);
    connections << connect(on, &AUParameterViewModel::parameterChanged, this, changed);
}

void ModuleContainerModel::setMeasure(double& measure, double value) {
    if (measure == value) return;
    measure = value;
    // stateChanged goes out too, because width depends on the content width, the unit and the
    // touch target.
    Q_EMIT measuresChanged();
    Q_EMIT stateChanged();
}

void ModuleContainerModel::setContentWidth(double width) {
    setMeasure(content, width);
}

void ModuleContainerModel::setUnitLength(double length) {
    setMeasure(unit, length);
}

void ModuleContainerModel::setTouchTarget(double length) {
    setMeasure(target, length);
}

void ModuleContainerModel::setModuleHeight(double height) {
    setMeasure(frameHeight, height);
}

void ModuleContainerModel::setMainViewInfo(MainViewInfo* mainViewInfo) {
    if (info == mainViewInfo) return;
    info = mainViewInfo;
    Q_EMIT mainViewInfoChanged();
}

bool ModuleContainerModel::isExpanded() const {
    const ModuleInfo* moduleInfo = model ? model->moduleInfo() : nullptr;
    return moduleInfo != nullptr && moduleInfo->isExpanded();
}

bool ModuleContainerModel::isGestureActive() const {
    const ModuleInfo* moduleInfo = model ? model->moduleInfo() : nullptr;
    return moduleInfo != nullptr && moduleInfo->isGestureActive();
}

double ModuleContainerModel::width() const {
    // For example, with touch target 44, unit 16 and content 200: collapsed gives 44; expanded
    // gives 44 + 200 + 44 − 36 = 252.
    return target + (isExpanded() ? content + target - 2.25 * unit : 0.0);
}

bool ModuleContainerModel::showsPowerToggle() const {
    return model && model->on()->hasParameterAssociated();
}

bool ModuleContainerModel::isContentDisabled() const {
    // For example, a value of 0.49 disables the content, and 0.5 enables it.
    return showsPowerToggle() && !(model->on()->value() >= 0.5);
}

bool ModuleContainerModel::showsLabBadge() const {
    // isExpanded is false without a model, so model is dereferenced only when one is set.
    return isExpanded() && model->isLab();
}

double ModuleContainerModel::powerFillSize() const {
    // With unit 16, the fill is 18 points while the module is on, and 0 while it is off or there
    // is no model.
    return model && model->on()->value() >= 0.5 ? powerSquareSize() : 0.0;
}

QVariantMap ModuleContainerModel::insertMenu() const {
    if (!model) return {};
    // The menu offers only the categories of the module's lane type; without a view model the map
    // is empty.
    return moduleTypeMenu(ModuleCategory::categories(model->laneType()), QStringLiteral("Insert"),
                          QStringLiteral("plus"));
}

QVariantMap ModuleContainerModel::replaceMenu() const {
    if (!model) return {};
    return moduleTypeMenu(ModuleCategory::categories(model->laneType()), QStringLiteral("Replace"),
                          QStringLiteral("rectangle.2.swap"));
}

ModuleGrid* ModuleContainerModel::grid() const {
    // Null unless both the view model and its module exist; the actions below dereference
    // model->module() only after this check.
    return model && model->module() ? model->moduleGrid() : nullptr;
}

void ModuleContainerModel::insertModule(int moduleTypeNumber) {
    ModuleGrid* moduleGrid = grid();
    const std::optional<ModuleType> type = moduleTypeForMenuEntry(moduleTypeNumber);
    if (moduleGrid == nullptr || !type) return;
    // The new module goes in at this module's own path, which pushes this one one place on; a
    // module the lanes cannot find changes nothing.
    if (const std::optional<ModulePath> path = moduleGrid->lanes().path(*model->module()))
        moduleGrid->insertModule(*type, *path);
}

void ModuleContainerModel::replaceModule(int moduleTypeNumber) {
    ModuleGrid* moduleGrid = grid();
    const std::optional<ModuleType> type = moduleTypeForMenuEntry(moduleTypeNumber);
    if (moduleGrid == nullptr || !type) return;
    // The view model and its module may go with the rebuild the grid announces: keep the
    // module for the two calls.
    const std::shared_ptr<VemoModule> module = model->module();
    // The new module is inserted only where the removal reports the old one was; a failed removal
    // inserts nothing.
    if (const std::optional<ModulePath> path = moduleGrid->removeModule(*module))
        moduleGrid->insertModule(*type, *path);
}

void ModuleContainerModel::duplicateModule() {
    if (ModuleGrid* moduleGrid = grid()) moduleGrid->duplicateModule(*model->module());
}

void ModuleContainerModel::renameModule() {
    if (!model || model->moduleInfo() == nullptr) return;
    // The keyboard flag is set before the title turns into a field; without a window state, only
    // the renaming starts.
    if (info) info->setShouldHideMusicalKeyboardDuringTyping(true);
    model->moduleInfo()->setRenaming(true);
}

void ModuleContainerModel::presentHelp() {
    // A second call while a page is up keeps the existing page.
    if (!model || !model->module() || helpPage != nullptr) return;
    helpPage = new DocumentHelpViewModel(model->module()->helpDocument(), this);
    Q_EMIT helpChanged();
}

void ModuleContainerModel::dismissHelp() {
    if (helpPage == nullptr) return;
    // Deletion waits for the event loop, and the pointer is cleared before the announcement, so
    // help reads null at once.
    helpPage->deleteLater();
    helpPage = nullptr;
    Q_EMIT helpChanged();
}

void ModuleContainerModel::deleteModule() {
    if (ModuleGrid* moduleGrid = grid()) moduleGrid->removeModule(*model->module());
}

} // namespace vemo
