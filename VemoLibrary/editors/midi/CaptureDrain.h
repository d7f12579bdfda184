#pragma once

#include "core/engine/ModuleAdapter.h"

#include <QPointer>

#include <atomic>
#include <memory>
#include <thread>

namespace vemo {

class Capturer;

/// The thread that empties a MIDI Capture kernel's record queue for the module's whole life. It
/// keeps the events since the last start (at their beats from the start) and hands the start and
/// the stop (with its events) to the capturer as queued calls on the main thread. It holds the
/// adapter only while records keep arriving, and ends after a pull that timed out once the
/// adapter is gone or it was asked to stop; then it logs "MIDI Capture - Canceled Detached
/// Task" (debug, memory category).
class CaptureDrain {
public:
    /// Starts the thread. The capturer must outlive the drain.
    CaptureDrain(std::weak_ptr<ModuleAdapter> adapter, Capturer* capturer);
    /// Asks the thread to end and joins it (at most one pull's wait, 100 ms).
    ~CaptureDrain();

    CaptureDrain(const CaptureDrain&) = delete;
    CaptureDrain& operator=(const CaptureDrain&) = delete;

    /// True once the thread has ended (the adapter went away).
    bool hasEnded() const { return ended.load(std::memory_order_acquire); }

private:
    void run();

    std::weak_ptr<ModuleAdapter> adapter;
    Capturer* capturer;
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> ended{false};
    std::thread thread;
};

} // namespace vemo
