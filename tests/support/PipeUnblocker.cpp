/*
 * A guard thread waits under the mutex until it is dismissed or the limit passes; after that it
 * keeps opening the FIFO's write end every 100 ms until dismiss() sets done, notifies and joins
 * it.
 */
#include "tests/support/PipeUnblocker.h"

#include <fcntl.h>
#include <unistd.h>

namespace vemo::test {

PipeUnblocker::PipeUnblocker(std::string pipePath, std::chrono::milliseconds limit)
    : pipe(std::move(pipePath)) {
    guard = std::thread([this, limit] {
        std::unique_lock lock(mutex);
        if (dismissed.wait_for(lock, limit, [this] { return done; })) return;
        unblocked = true;
        // Until the reader is dismissed: it may not have reached the pipe yet.
        while (!done) {
            // O_NONBLOCK makes the open fail at once while no reader is present, so the guard
            // itself never hangs.
            const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) ::close(fd);
            dismissed.wait_for(lock, std::chrono::milliseconds(100), [this] { return done; });
        }
    });
}

PipeUnblocker::~PipeUnblocker() {
    dismiss();
}

void PipeUnblocker::dismiss() {
    {
        const std::lock_guard lock(mutex);
        done = true;
    }
    dismissed.notify_all();
    if (guard.joinable()) guard.join();
}

bool PipeUnblocker::fired() {
    const std::lock_guard lock(mutex);
    return unblocked;
}

} // namespace vemo::test
