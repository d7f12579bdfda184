#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace vemo {

class ModuleAdapter;

/// A thread that empties one of a module kernel's blocking record queues for as long as the
/// module lives: it pulls one metadata identifier over and over (each pull waits up to the
/// kernel's timeout, 100 ms) and hands every record to the module's handler, on this thread.
/// The handler copies the record at once (it is valid only until the next pull) and passes it
/// on, for example by a queued call to the main thread.
///
/// A queue has exactly one consumer, so a module has at most one drain, however often its
/// editor is rebuilt; editors only swap the handler. The drain never owns the module, its
/// adapter or the unit: VemoModule owns it and joins it before letting its adapter go, so the
/// adapter outlives the thread. Only for identifiers whose pull waits; a pull that answers at
/// once would spin.
class ModuleDrain {
public:
    /// What becomes of each record: called on the drain thread, never with null.
    using Handler = std::function<void(const void* record)>;

    /// Starts the thread. The adapter must outlive the drain.
    ModuleDrain(ModuleAdapter& adapter, uint64_t metadataID, Handler handler);
    /// Asks the thread to end and joins it: at most one pull's wait.
    ~ModuleDrain();

    ModuleDrain(const ModuleDrain&) = delete;
    ModuleDrain& operator=(const ModuleDrain&) = delete;

    uint64_t metadataID() const { return id; }
    /// Records pulled from now on go to this handler (waits for a call in progress).
    void setHandler(Handler handler);

private:
    void run();

    ModuleAdapter& adapter;
    const uint64_t id;
    std::mutex handlerMutex;
    Handler handler;
    std::atomic<bool> stopRequested{false};
    std::thread thread;
};

} // namespace vemo
