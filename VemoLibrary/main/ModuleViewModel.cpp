/*
 * Builds the base module view model and picks each module's view model class through
 * ModuleEditorRegistry by module type. It wraps that choice in the grid's factory and binds editor
 * controls to a module's parameters by full parameter address.
 */
#include "VemoLibrary/main/ModuleViewModel.h"

#include "VemoLibrary/grid/ModuleGrid.h"
#include "VemoLibrary/main/ModuleEditorRegistry.h"
#include "VemoLibrary/model/VemoModule.h"

#include <unordered_map>

namespace vemo {

ModuleViewModel::ModuleViewModel(const State& state, QObject* parent)
    : QObject(parent), moduleObject(state.module), lane(state.laneType), grid(state.moduleGrid),
      power(new AUParameterViewModel(this)) {
    // No module means no modulator, so the targets maker is only called for a real modulator with
    // a maker set.
    modulator = moduleObject && moduleObject->isModulator();
    if (modulator && state.makeModulatorTargets) targets = state.makeModulatorTargets(state, this);
}

ModuleViewModel::~ModuleViewModel() = default;

ModuleViewModel* ModuleViewModel::make(const State& state, QObject* parent) {
    if (!state.module) return nullptr;
    // A state without a module makes nothing; otherwise the registry's maker for the module's type
    // builds and parents the view model.
    return ModuleEditorRegistry::maker(state.module->info().type())(state, parent);
}

ModuleInfo* ModuleViewModel::moduleInfo() const {
    return moduleObject ? &moduleObject->info() : nullptr;
}

int ModuleViewModel::moduleTypeNumber() const {
    return moduleObject ? vemo::moduleTypeNumber(moduleObject->info().type()) : -1;
}

bool ModuleViewModel::isLab() const {
    return moduleObject && vemo::isLab(moduleObject->info().type());
}

QUrl ModuleViewModel::editor() const {
    // metaObject() gives the runtime class, so a subclass finds its own registered editor rather
    // than the base's.
    return ModuleEditorRegistry::editor(*metaObject());
}

QString ModuleViewModel::debugDescription() const {
    if (!moduleObject) return QStringLiteral("ModuleViewModel: no module)");
    return QStringLiteral("ModuleViewModel: name ") + moduleObject->info().displayName() +
           QStringLiteral(", addr ") + moduleObject->address().debugDescription() +
           QStringLiteral(")");
}

ModuleViewModelFactory makeModuleViewModelFactory(ModuleViewModel::ModulatorTargetsMaker maker) {
    // The maker is moved into the factory once and handed to every view model the factory makes.
    return [maker = std::move(maker)](const std::shared_ptr<VemoModule>& module,
                                      ModuleLaneType laneType, ModuleGrid& moduleGrid,
                                      ParameterTreeViewModel& parameterTree,
                                      QObject* parent) -> QObject* {
        return ModuleViewModel::make({module, laneType, &moduleGrid, &parameterTree, maker},
                                     parent);
    };
}

void bindParameterObservers(const VemoModule& module, const ParameterObserverTable& table) {
    const std::shared_ptr<AUParameterGroup>& group = module.parameterGroup();
    if (!group) return;
    // One pass over the group, then one lookup per entry.
    std::unordered_map<AUParameterAddress, std::shared_ptr<AUParameter>> byAddress;
    for (std::shared_ptr<AUParameter>& parameter : group->allParameters())
        byAddress.emplace(parameter->address(), std::move(parameter));
    // A full address puts the module's raw address in the high 32 bits and the parameter index in
    // the low 32; module 3 with index 5 gives 0x0000000300000005.
    const AUParameterAddress moduleBits = static_cast<AUParameterAddress>(module.address().rawValue)
                                          << 32;
    for (const auto& [index, observer] : table) {
        // Null controls are skipped, as are indices wider than 32 bits, which would spill into the
        // module bits.
        if (observer == nullptr || index > 0xFFFF'FFFFu) continue;
        const auto found = byAddress.find(moduleBits | index);
        if (found == byAddress.end()) continue;
        observer->setParameter(found->second);
        // The source keeps the adapter (and so the kernel) alive as long as the control does.
        observer->setModulationUIValueProvider([adapter = module.adapter(), index = index] {
            return adapter->modulationUIValueForParameterAt(index);
        });
    }
}

} // namespace vemo
