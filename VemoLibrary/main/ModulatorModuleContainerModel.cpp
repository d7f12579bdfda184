#include "VemoLibrary/main/ModulatorModuleContainerModel.h"

#include "VemoLibrary/grid/ModulationLinksViewModel.h"
#include "VemoLibrary/grid/ModulatorInfo.h"
#include "VemoLibrary/model/ModuleInfo.h"
#include "VemoLibrary/model/VemoModule.h"

namespace vemo {

namespace {
/// Below this an editor's page is narrow: its tab leaves the selector.
constexpr double narrowWidthUnits = 11.0;
/// From this width on the editor's page has room for the handle beside the selector.
constexpr double handleWidthUnits = 8.5;
/// The targets page: the 22 u list and its margins.
constexpr double targetsPageUnits = 23.0;
/// The selector's widths: both titles, or "Targets" alone.
constexpr double wideSelectorUnits = 11.0;
constexpr double narrowSelectorUnits = 5.0;
/// The handle's hit area and its circle; the header moves left by a quarter of the difference
/// so the circle lines up with the content below.
constexpr double handleAreaUnits = 3.0;
constexpr double handleCircleUnits = 1.875;
/// The header strip above the list, whose height the pages leave to the selector.
constexpr double pageHeaderUnits = 2.25;
} // namespace

ModulatorModuleContainerModel::ModulatorModuleContainerModel(QObject* parent)
    : ControlMeasures(parent) {
    connect(this, &ControlMeasures::unitLengthChanged, this,
            &ModulatorModuleContainerModel::layoutChanged);
    connect(this, &ControlMeasures::touchTargetChanged, this,
            &ModulatorModuleContainerModel::layoutChanged);
}

void ModulatorModuleContainerModel::setViewModel(ModuleViewModel* viewModel) {
    if (model == viewModel) return;
    disconnect(nameConnection);
    model = viewModel;
    if (ModuleInfo* info = viewModel ? viewModel->moduleInfo() : nullptr)
        nameConnection = connect(info, &ModuleInfo::displayNameChanged, this,
                                 &ModulatorModuleContainerModel::displayNameChanged);
    Q_EMIT viewModelChanged();
    Q_EMIT displayNameChanged();
}

void ModulatorModuleContainerModel::setModulatorPageWidth(double width) {
    if (pageWidth == width) return;
    pageWidth = width;
    Q_EMIT layoutChanged();
}

void ModulatorModuleContainerModel::setModuleHeight(double height) {
    if (frameHeight == height) return;
    frameHeight = height;
    Q_EMIT layoutChanged();
}

void ModulatorModuleContainerModel::setModulationLinks(QObject* modulationLinks) {
    if (links == modulationLinks) return;
    links = modulationLinks;
    Q_EMIT modulationLinksChanged();
}

void ModulatorModuleContainerModel::setSelectedTab(int newTab) {
    const int clamped = newTab == targetsTab ? targetsTab : modulatorTab;
    if (tab == clamped) return;
    tab = clamped;
    Q_EMIT layoutChanged();
}

QStringList ModulatorModuleContainerModel::tabTitles() const {
    return {QStringLiteral("Modulator"), QStringLiteral("Targets")};
}

bool ModulatorModuleContainerModel::isNarrow() const {
    return pageWidth < narrowWidthUnits * unitLength();
}

double ModulatorModuleContainerModel::contentWidth() const {
    return isTargets() ? targetsPageUnits * unitLength() : pageWidth;
}

double ModulatorModuleContainerModel::selectorWidth() const {
    const bool narrowSelector = !isTargets() && isNarrow();
    return (narrowSelector ? narrowSelectorUnits : wideSelectorUnits) * unitLength();
}

int ModulatorModuleContainerModel::itemToHide() const {
    return isNarrow() ? modulatorTab : -1;
}

bool ModulatorModuleContainerModel::showsHandle() const {
    return isTargets() || pageWidth >= handleWidthUnits * unitLength();
}

double ModulatorModuleContainerModel::headerOffset() const {
    if (!showsHandle()) return 0.0;
    return -(handleAreaUnits - handleCircleUnits) * unitLength() / 4.0;
}

double ModulatorModuleContainerModel::pageHeight() const {
    return frameHeight - touchTarget() - 2.0 * (touchTarget() - pageHeaderUnits * unitLength());
}

QString ModulatorModuleContainerModel::modulatorInfo() const {
    if (!model || !model->module()) return {};
    return QString::fromUtf8(ModulatorInfo{model->module()->address()}.encode());
}

QString ModulatorModuleContainerModel::displayName() const {
    ModuleInfo* info = model ? model->moduleInfo() : nullptr;
    return info ? info->displayName() : QString();
}

QStringList ModulatorModuleContainerModel::dragKeys() const {
    QStringList keys{ModulatorInfo::modulatorInfoType()};
    if (auto* window = qobject_cast<ModulationLinksViewModel*>(links.data()))
        if (!window->windowDragKey().isEmpty()) keys.append(window->windowDragKey());
    return keys;
}

} // namespace vemo
