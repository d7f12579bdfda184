#pragma once

#include "VemoLibrary/model/ModuleParameterDescription.h"
#include "VemoLibrary/model/ParameterModel.h"
#include "core/engine/ModuleAdapter.h"

#include <memory>
#include <vector>

namespace vemo {

/// The address of a module's parameter: the module address in the high 32 bits, the index in
/// the low ones.
constexpr AUParameterAddress moduleParameterAddress(int64_t moduleAddress, uint64_t index) {
    return (static_cast<uint64_t>(moduleAddress) << 32) | (index & 0xFFFFFFFFu);
}

/// The record of the module's parameter at `index`: identifier from the name, default, curve
/// and range from the kernel, numeric parameters rampable, lists not.
ParameterModel makeModuleParameterModel(const ModuleParameterDescription& description,
                                        int64_t moduleAddress, uint64_t index,
                                        const ModuleAdapter& adapter);

/// The record of a module's group: its parameters in index order and, for a modulator, the
/// group "Targets" with its eight link intensities (indices n ... n + 7 after its own n).
ParameterGroupModel makeModuleParameterGroupModel(
    const QString& identifier, const QString& displayName, int64_t moduleAddress,
    const std::vector<ModuleParameterDescription>& descriptions, const ModuleAdapter& adapter);

/// Makes the group's parameters read and write the kernel's values through the adapter: a
/// written value is clamped to the parameter's range and handed over with the low 32 bits of
/// its address as the index. The group keeps the adapter alive.
void connectParameterGroup(AUParameterGroup& group, std::shared_ptr<ModuleAdapter> adapter);

} // namespace vemo
