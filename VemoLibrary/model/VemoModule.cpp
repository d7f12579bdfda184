/*
 * Turns a ModuleDescription into a live module. The constructor creates the adapter from the
 * description's factory, rejects a missing factory or a negative address, records whether the
 * kernel is a modulator, and tags the adapter with the address shifted into the high 32 bits.
 * makeParameterGroup later builds the module's group, connects it and stores it, and
 * targetParameters reads the stored group. The metadata drain is created once, reused by later
 * callers, and destroyed explicitly in the destructor.
 */
#include "VemoLibrary/model/VemoModule.h"

#include "VemoLibrary/model/ModuleDescription.h"
#include "VemoLibrary/model/ModuleParameterGroup.h"

namespace vemo {

VemoModule::VemoModule(std::shared_ptr<ModuleInfo> info, ModuleAddress address)
    : VemoModule(info, address, moduleDescription(info->type())) {}

VemoModule::VemoModule(std::shared_ptr<ModuleInfo> info, ModuleAddress address,
                       const ModuleDescription& description)
    : moduleInfo(std::move(info)), moduleAddress(address),
      moduleAdapter(description.makeAdapter ? description.makeAdapter() : nullptr),
      help(HelpDocument::make(description)),
      parameterDescriptions(description.parameterDescriptions) {
    // The allocator hands out addresses from 1 and every description has a factory: anything
    // else is a broken build, not a user's document.
    if (moduleAdapter == nullptr)
        inconsistentModuleData("module factory", rawValue(description.type));
    if (moduleAddress.rawValue < 0)
        inconsistentModuleData("module address", QString::number(moduleAddress.rawValue));
    modulator = moduleAdapter->isModulator();
    // For example, address 3 gives 0x0000000300000000, so the low 32 bits are left zero.
    moduleAdapter->setModuleAddress(static_cast<uint64_t>(moduleAddress.rawValue) << 32);
    // Only a modulator receives the eight link descriptions; every other module keeps
    // linkDescriptions empty.
    if (modulator) linkDescriptions = ModuleParameterDescription::modulationLinkDescriptions();
}

VemoModule::~VemoModule() {
    metadataDrain.reset();
}

ModuleDrain& VemoModule::drainMetadata(uint64_t metadataID, ModuleDrain::Handler handler) {
    // A later call only swaps the handler, and its metadataID is ignored because the running drain
    // keeps the identifier it was created with.
    if (metadataDrain)
        metadataDrain->setHandler(std::move(handler));
    else
        metadataDrain =
            std::make_unique<ModuleDrain>(*moduleAdapter, metadataID, std::move(handler));
    return *metadataDrain;
}

std::shared_ptr<AUParameterGroup> VemoModule::makeParameterGroup() {
    auto made =
        makeModuleParameterGroupModel(moduleInfo->identifier(), moduleInfo->displayName(),
                                      moduleAddress.rawValue, parameterDescriptions, *moduleAdapter)
            .makeGroup();
    // The group is connected to the adapter before it replaces the stored group, so
    // parameterGroup() never returns an unconnected group.
    connectParameterGroup(*made, moduleAdapter);
    group = made;
    return made;
}

std::vector<std::shared_ptr<AUParameter>> VemoModule::targetParameters() const {
    if (!group) return {};
    for (const auto& child : group->children()) {
        // The child group is found by its display name, and the first group child named "Targets"
        // wins.
        if (child->displayName() != QStringLiteral("Targets")) continue;
        if (const auto targets = std::dynamic_pointer_cast<AUParameterGroup>(child))
            return targets->allParameters();
    }
    return {};
}

double VemoModule::modulationUIValue(uint64_t parameterIndex) const {
    return moduleAdapter->modulationUIValueForParameterAt(parameterIndex);
}

QString VemoModule::debugDescription() const {
    return QStringLiteral("VemoModule: type ") + rawValue(moduleInfo->type()) +
           QStringLiteral(", addr ") + moduleAddress.debugDescription() + QStringLiteral(")");
}

std::vector<const ModuleInfo*>
moduleInfos(const std::vector<std::shared_ptr<VemoModule>>& modules) {
    std::vector<const ModuleInfo*> infos;
    infos.reserve(modules.size());
    // Each pointer refers to an info owned by a module, so it stays valid only while the vector of
    // modules keeps that module alive.
    for (const auto& module : modules) infos.push_back(&module->info());
    return infos;
}

} // namespace vemo
