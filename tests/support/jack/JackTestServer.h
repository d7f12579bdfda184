#pragma once

// A JACK server of the test's own for tests that play through JACK: `jackd --no-realtime -d
// dummy` under a server name no other test uses (JACK_DEFAULT_SERVER points every client of the
// process at it). A machine where it cannot start leaves error() set, and the test skips.

#include <string>
#include <sys/types.h>

namespace vemo::test {

class JackTestServer {
public:
    /// Starts the server and waits (at most a few seconds) until it takes clients.
    explicit JackTestServer(int sampleRate = 48000, int periodFrames = 1024);
    /// Stops the server if it still runs.
    ~JackTestServer();
    JackTestServer(const JackTestServer&) = delete;
    JackTestServer& operator=(const JackTestServer&) = delete;

    bool isRunning() const { return process > 0; }
    /// Why the server is not running; empty while it runs.
    const std::string& error() const { return failure; }
    const std::string& name() const { return serverName; }
    /// Ends the server (a terminate signal, then a kill when it lingers) and waits for it.
    void stop();

    /// A server name no running server has: "vemo-test-<pid>-<n>".
    static std::string uniqueName();

private:
    std::string serverName;
    std::string failure;
    pid_t process = -1;
};

} // namespace vemo::test
