#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace vemo::test {

/// Guards a test against a reader stuck on a pipe (FIFO): unless dismissed within `limit`, it
/// opens the pipe's writing end and closes it again, so that the stuck reader sees the end of
/// the pipe and the test can fail instead of hanging. The wait ends at once when the test
/// dismisses it.
class PipeUnblocker {
public:
    PipeUnblocker(std::string pipe, std::chrono::milliseconds limit);
    /// Dismisses it.
    ~PipeUnblocker();
    PipeUnblocker(const PipeUnblocker&) = delete;
    PipeUnblocker& operator=(const PipeUnblocker&) = delete;

    /// Whether the limit passed and it had to unblock a reader.
    bool fired();
    void dismiss();

private:
    std::string pipe;
    std::mutex mutex;
    std::condition_variable dismissed;
    bool done = false;
    bool unblocked = false;
    std::thread guard;
};

} // namespace vemo::test
