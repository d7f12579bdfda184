#pragma once

// A JACK server of the test's own for tests that play through JACK: `jackd --no-realtime -d
// dummy` under a server name no other running test uses (JACK_DEFAULT_SERVER points every client
// of the process at it). A machine where it cannot start leaves error() set, and the test skips.
//
// JACK keeps a machine-wide registry of eight server names and frees an entry only when a server
// of the same name starts after its owner died, so the tests share a few fixed names ("slots"),
// each held through a lock file while its server runs, rather than a new name every run.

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

    /// Servers the tests run at once at most; a test waits (bounded) for a free slot.
    static constexpr int slots = 4;

    bool isRunning() const { return process > 0; }
    /// Why the server is not running; empty while it runs.
    const std::string& error() const { return failure; }
    const std::string& name() const { return serverName; }
    /// Ends the server (a terminate signal, then a kill when it lingers) and waits for it.
    void stop();

    /// A server name no server ever has, for tests that want none to answer (a client that
    /// finds no server never enters the registry).
    static std::string unservedName();
    /// `base` made unique to the server the process uses. JACK mixes up clients of one name on
    /// different servers that open at the same moment (one of them fails), and tests running
    /// side by side each have their server.
    static std::string clientName(const std::string& base);

private:
    bool takeSlot();

    std::string serverName;
    std::string failure;
    int slotLock = -1;
    pid_t process = -1;
};

} // namespace vemo::test
