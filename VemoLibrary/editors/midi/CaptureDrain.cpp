/*
 * Runs the MIDI Capture drain thread. It pulls records from the adapter, collects events timed
 * from the last start, and posts each start and stop to the capturer as queued calls. The
 * destructor sets the stop flag and joins, so the thread ends at its next loop check.
 */
#include "VemoLibrary/editors/midi/CaptureDrain.h"

#include "VemoLibrary/editors/midi/Capturer.h"
#include "VemoLibrary/model/Logger.h"
#include "core/kernels/midi/MIDICaptureModuleParameters.h"
#include "platform/audiounit/model/MainThread.h"

#include <QMetaObject>

#include <utility>
#include <vector>

namespace vemo {

CaptureDrain::CaptureDrain(std::weak_ptr<ModuleAdapter> moduleAdapter, Capturer* target)
    : adapter(std::move(moduleAdapter)), capturer(target), thread([this] { run(); }) {}

CaptureDrain::~CaptureDrain() {
    stopRequested.store(true, std::memory_order_release);
    if (thread.joinable()) thread.join();
}

void CaptureDrain::run() {
    using Status = MIDICaptureModuleDataStatus;
    std::vector<MIDISequence::Event> events;
    double startingBeat = 0.0;
    // If the adapter is already gone, the loop never runs and the thread ends at once.
    std::shared_ptr<ModuleAdapter> held = adapter.lock();
    while (held && !stopRequested.load(std::memory_order_acquire)) {
        const void* record = held->pullMetadataWithID(0);
        if (!record) {
            // Timed out: let the module go if it is going, and see whether it still exists.
            held.reset();
            held = adapter.lock();
            continue;
        }
        const auto data = *static_cast<const MIDICaptureModuleData*>(record);
        switch (data.status) {
        case Status::start:
            events.clear();
            // Event beats are offsets from this: a start at beat 8 and an event at beat 9.5 store
            // 1.5.
            startingBeat = data.beat;
            QMetaObject::invokeMethod(capturer, handedOver([c = capturer] { c->handleStart(); }),
                                      Qt::QueuedConnection);
            break;
        case Status::event:
            // An event that arrives after a stop but before the next start is timed from the
            // previous start, and the next start clears it.
            events.push_back({data.beat - startingBeat, data.message});
            break;
        case Status::stop:
            // The events were written on this thread: handed over with the call that reads them.
            QMetaObject::invokeMethod(capturer,
                                      handedOver([c = capturer, e = std::move(events)]() mutable {
                                          c->handleStop(std::move(e));
                                      }),
                                      Qt::QueuedConnection);
            // Resets the moved-from vector so the next events collect in an empty one.
            events = {};
            break;
        }
    }
    held.reset();
    qCDebug(Logger::memory) << "MIDI Capture - Canceled Detached Task";
    // Set last, so hasEnded turns true only after the adapter is released and the log is written.
    ended.store(true, std::memory_order_release);
}

} // namespace vemo
