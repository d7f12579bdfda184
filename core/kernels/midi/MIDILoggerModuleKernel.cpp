/*
 * Logs each message of every enabled block into a single-producer single-consumer ring.
 * pullMetadata drains that ring one entry at a time. log carries whether the previous push failed
 * into the next entry it stores.
 */
#include "core/kernels/midi/MIDILoggerModuleKernel.h"

#include "core/engine/ModuleFactories.h"

namespace vemo {

MIDILoggerModuleKernel::MIDILoggerModuleKernel()
    : ModuleKernelPolymorphic(static_cast<std::size_t>(MIDILoggerModuleParameter::count), false) {
    parameter(MIDILoggerModuleParameter::on).bindBool(enabled);
    ring.resize(ringCapacity);
}

void MIDILoggerModuleKernel::reset() {
    overflow = false;
    ring.reset();
}

const void* MIDILoggerModuleKernel::pullMetadata(uint64_t) {
    const auto entry = ring.pop();
    if (!entry) return nullptr;
    // The entry is copied out, so the returned pointer does not depend on the ring slot; it stays
    // valid until the next pull.
    entryHolder = *entry;
    return &entryHolder;
}

// A refused entry is itself lost, so the mark lands on the next entry stored. Example: the ring is
// full and push A fails; the editor pulls; push B then succeeds, carries mark 1, and clears
// overflow.
void MIDILoggerModuleKernel::log(const MIDIMessageVector& midi, double beat) {
    for (const MIDIMessage& m : midi)
        overflow =
            !ring.push({static_cast<uint8_t>(overflow ? 1 : 0), beat, m.status, m.data1, m.data2});
}

std::unique_ptr<ModuleAdapter> makeMIDILoggerModuleAdapter() {
    return makeModuleAdapterFor<MIDILoggerModuleKernel>();
}

} // namespace vemo
