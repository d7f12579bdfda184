#pragma once

#include "VemoLibrary/model/VemoModule.h"

#include <cstdint>
#include <memory>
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

/// A function that pulls the module's record while the module lives and answers none after:
/// a graph that pulls every display frame must not keep its module alive.
template <class Data>
auto moduleDataPuller(const std::shared_ptr<VemoModule>& module, uint64_t id = 0) {
    return [weakModule = std::weak_ptr<VemoModule>(module), id]() -> std::optional<Data> {
        const auto strong = weakModule.lock();
        return strong ? pullModuleData<Data>(*strong, id) : std::nullopt;
    };
}

} // namespace vemo
