#pragma once

#include "VemoLibrary/model/VemoModule.h"

#include <cstdint>
#include <optional>

namespace vemo {

/// A copy of the record the module's kernel publishes under a metadata id; none when the module
/// has no adapter or the kernel answers with no record. Main thread, once per display frame.
template <class Data>
std::optional<Data> pullModuleData(const VemoModule& module, uint64_t id = 0) {
    const auto& adapter = module.adapter();
    if (!adapter) return std::nullopt;
    const void* record = adapter->pullMetadataWithID(id);
    if (record == nullptr) return std::nullopt;
    return *static_cast<const Data*>(record);
}

} // namespace vemo
