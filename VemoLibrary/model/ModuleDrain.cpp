#include "VemoLibrary/model/ModuleDrain.h"

#include "core/engine/ModuleAdapter.h"

namespace vemo {

ModuleDrain::ModuleDrain(ModuleAdapter& adapter, uint64_t metadataID, Handler handler)
    : adapter(adapter), id(metadataID), handler(std::move(handler)), thread([this] { run(); }) {}

ModuleDrain::~ModuleDrain() {
    stopRequested.store(true, std::memory_order_release);
    thread.join();
}

void ModuleDrain::setHandler(Handler newHandler) {
    const std::lock_guard lock(handlerMutex);
    handler = std::move(newHandler);
}

void ModuleDrain::run() {
    // The stop request is checked after every pull, so a queue that never runs dry cannot keep
    // the module's owner waiting for more than one record.
    while (!stopRequested.load(std::memory_order_acquire)) {
        const void* record = adapter.pullMetadataWithID(id);
        if (record == nullptr) continue;
        const std::lock_guard lock(handlerMutex);
        if (handler) handler(record);
    }
}

} // namespace vemo
