/*
 * Moves capture records from the render thread to one pulling thread. process turns Start/Stop
 * changes into a requested state. On each enabled block, capture writes the start or stop record
 * at that block's beat, then one event record per message while capturing.
 */
#include "core/kernels/midi/MIDICaptureModuleKernel.h"

#include "core/engine/ModuleFactories.h"

namespace vemo {

MIDICaptureModuleKernel::MIDICaptureModuleKernel()
    : ModuleKernelPolymorphic(static_cast<std::size_t>(MIDICaptureModuleParameter::count), false) {
    parameter(MIDICaptureModuleParameter::on).bindBool(enabled);
    // 0 means Start and 1 means Stop, so the default of 1 leaves a new kernel idle.
    parameter(MIDICaptureModuleParameter::startStop).bindInt(startStop, 1);
    captureState = initialState();
}

const void* MIDICaptureModuleKernel::pullMetadata(uint64_t) {
    // recordHolder is overwritten by each successful pull, so the returned pointer stays valid
    // only until the next pull.
    if (!queue.wait_dequeue_timed(recordHolder, pullTimeout)) return nullptr;
    return &recordHolder;
}

void MIDICaptureModuleKernel::capture(const MIDIMessageVector& midi, double beat) {
    switch (captureState) {
    case CaptureState::idle:
        return;
    case CaptureState::stopRequested:
        // A stop record ends the capture without this block's messages. A start record is followed
        // by the messages of the same block.
        queue.try_enqueue({beat, MIDICaptureModuleDataStatus::stop, {}});
        captureState = CaptureState::idle;
        return;
    case CaptureState::startRequested:
        queue.try_enqueue({beat, MIDICaptureModuleDataStatus::start, {}});
        captureState = CaptureState::capturing;
        break;
    case CaptureState::capturing:
        break;
    }
    // try_enqueue does not wait: when the queue is full, that record is lost.
    for (const MIDIMessage& m : midi)
        queue.try_enqueue({beat, MIDICaptureModuleDataStatus::event, {m.status, m.data1, m.data2}});
}

std::unique_ptr<ModuleAdapter> makeMIDICaptureModuleAdapter() {
    return makeModuleAdapterFor<MIDICaptureModuleKernel>();
}

} // namespace vemo
