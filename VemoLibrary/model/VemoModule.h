#pragma once

#include "VemoLibrary/model/HelpDocument.h"
#include "VemoLibrary/model/ModuleAddress.h"
#include "VemoLibrary/model/ModuleDrain.h"
#include "VemoLibrary/model/ModuleInfo.h"
#include "VemoLibrary/model/ModuleParameterDescription.h"
#include "core/engine/ModuleAdapter.h"
#include "platform/audiounit/model/AUParameterTree.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace vemo {

struct ModuleDescription;

/// One module placed in a preset's grid: its info, its address, the adapter that owns its
/// kernel, its help and its parameter descriptions. It turns the static description of its type
/// into a live module and, at each tree rebuild, publishes its parameters as a group connected
/// to its kernel. Main thread (and the thread that creates the audio unit).
///
/// Modules are shared by the lanes, the links and the editors; two modules are the same module
/// exactly when their addresses are equal.
class VemoModule {
public:
    /// A module of the info's type, made from that type's registered description.
    VemoModule(std::shared_ptr<ModuleInfo> info, ModuleAddress address);
    /// A module made from the given description (it need not describe the info's type).
    VemoModule(std::shared_ptr<ModuleInfo> info, ModuleAddress address,
               const ModuleDescription& description);
    /// Ends the module's drain (waiting for its last pull) before the adapter goes.
    ~VemoModule();
    VemoModule(const VemoModule&) = delete;
    VemoModule& operator=(const VemoModule&) = delete;

    ModuleInfo& info() const { return *moduleInfo; }
    const std::shared_ptr<ModuleInfo>& sharedInfo() const { return moduleInfo; }
    ModuleAddress address() const { return moduleAddress; }
    /// Whether the kernel is a modulator: it then drives up to eight targets and has eight
    /// link intensities after its own parameters.
    bool isModulator() const { return modulator; }
    /// Owns the module's kernel; the parameter groups built for the module share it.
    const std::shared_ptr<ModuleAdapter>& adapter() const { return moduleAdapter; }
    const HelpDocument& helpDocument() const { return help; }
    /// The group of the live parameter tree, stored by the last makeParameterGroup(); none
    /// before the first rebuild. Everything that binds to the module's parameters reads this.
    const std::shared_ptr<AUParameterGroup>& parameterGroup() const { return group; }
    /// Element i describes parameter index i.
    const std::vector<ModuleParameterDescription>& moduleParameterDescriptions() const {
        return parameterDescriptions;
    }
    /// The index of the first link intensity: the number of the module's own parameters.
    ParameterIndex modulationLinkParametersStartIndex() const {
        return ParameterIndex{static_cast<int64_t>(parameterDescriptions.size())};
    }
    /// "Intensity 1" ... "Intensity 8" for a modulator; none for any other module.
    const std::optional<std::array<ModuleParameterDescription, 8>>&
    modulationLinkParameterDescriptions() const {
        return linkDescriptions;
    }

    /// Builds the module's group anew (identifier and current display name of its info, its
    /// parameters in index order, a modulator's "Targets" group last), connects it to the
    /// adapter (writes are clamped to each parameter's range), stores it as the module's group
    /// and returns it. Called by every tree rebuild; the previous group is let go.
    std::shared_ptr<AUParameterGroup> makeParameterGroup();
    /// The eight intensities of the stored group's "Targets" child, in slot order; empty when
    /// there is no such child.
    std::vector<std::shared_ptr<AUParameter>> targetParameters() const;
    /// The modulation currently applied to a parameter, for drawing (a normalised offset).
    double modulationUIValue(uint64_t parameterIndex) const;

    /// The drain of one of the kernel's blocking record queues; none until an editor starts it.
    ModuleDrain* drain() const { return metadataDrain.get(); }
    /// Starts the module's drain of that identifier with the handler, or, when it runs already,
    /// hands it the handler: one consumer per module, however many editors come and go.
    ModuleDrain& drainMetadata(uint64_t metadataID, ModuleDrain::Handler handler);

    /// "VemoModule: type <type name>, addr <address in upper-case hexadecimal>)".
    QString debugDescription() const;

    friend bool operator==(const VemoModule& a, const VemoModule& b) {
        return a.moduleAddress == b.moduleAddress;
    }

private:
    std::shared_ptr<ModuleInfo> moduleInfo;
    ModuleAddress moduleAddress;
    std::shared_ptr<ModuleAdapter> moduleAdapter;
    HelpDocument help;
    std::shared_ptr<AUParameterGroup> group;
    std::vector<ModuleParameterDescription> parameterDescriptions;
    bool modulator = false;
    std::optional<std::array<ModuleParameterDescription, 8>> linkDescriptions;
    // Last, so that it ends before anything it reads.
    std::unique_ptr<ModuleDrain> metadataDrain;
};

/// The infos of the modules, in order: the lane writer and new-module naming read these.
std::vector<const ModuleInfo*> moduleInfos(const std::vector<std::shared_ptr<VemoModule>>& modules);

} // namespace vemo

template <> struct std::hash<vemo::VemoModule> {
    std::size_t operator()(const vemo::VemoModule& module) const noexcept {
        return std::hash<vemo::ModuleAddress>{}(module.address());
    }
};
