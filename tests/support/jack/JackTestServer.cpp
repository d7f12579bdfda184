/*
 * Starts a private jackd for a test. The constructor takes one of `slots` lock files with a
 * non-blocking flock, which fixes the server name. It points JACK_DEFAULT_SERVER at that name for
 * the process's later clients, then forks and execs jackd on the dummy driver. It then polls with
 * a probe client until the server answers, the child exits or ten seconds pass. stop, which the
 * destructor also runs, terminates and reaps the child and releases the slot lock. failure holds
 * the reason whenever no server runs.
 */
#include "tests/support/jack/JackTestServer.h"

#include <jack/jack.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vemo::test {

namespace {

using namespace std::chrono_literals;

/// Waits for the child to end, at most `limit`; true when it ended.
bool reap(pid_t process, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(process, &status, WNOHANG);
        // ECHILD means there is no such child left to wait for, so the process is treated as
        // ended.
        if (done == process || (done < 0 && errno == ECHILD)) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(5ms);
    }
}

bool takesClients(const std::string& name) {
    jack_status_t status{};
    const std::string probe = "vemo-test-probe-" + name;
    // JackServerName aims the probe at this server only, and JackNoStartServer keeps JACK from
    // starting one of its own.
    jack_client_t* client = jack_client_open(
        probe.c_str(), static_cast<jack_options_t>(JackNoStartServer | JackServerName), &status,
        name.c_str());
    if (client == nullptr) return false;
    jack_client_close(client);
    return true;
}

} // namespace

std::string JackTestServer::unservedName() {
    static std::atomic<int> counter{0};
    // The pid plus a process-wide counter keeps names apart across processes and across calls, for
    // example "vemo-test-none-4242-1".
    return "vemo-test-none-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
}

std::string JackTestServer::clientName(const std::string& base) {
    const char* server = std::getenv("JACK_DEFAULT_SERVER");
    // For example, base "player" gives "player-vemo-test-2" under server vemo-test-2, and
    // "player-default" when the variable is unset.
    return base + "-" + (server != nullptr ? server : "default");
}

bool JackTestServer::takeSlot() {
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    for (;;) {
        for (int slot = 0; slot < slots; ++slot) {
            const std::string path = "/tmp/vemo-jack-test-" + std::to_string(slot) + ".lock";
            // O_CLOEXEC closes the lock in the forked jackd at exec, so only this process holds
            // the slot.
            const int fd = open(path.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0666);
            if (fd < 0) continue;
            // The lock lasts while the descriptor is open and ends with the process, so a crashed
            // test frees its slot.
            if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
                slotLock = fd;
                serverName = "vemo-test-" + std::to_string(slot);
                return true;
            }
            close(fd);
        }
        if (std::chrono::steady_clock::now() > deadline) return false;
        // Every slot is tried again each 50 ms until the minute runs out.
        std::this_thread::sleep_for(50ms);
    }
}

JackTestServer::JackTestServer(int sampleRate, int periodFrames) {
    if (!takeSlot()) {
        failure = "every JACK test server slot stayed taken for a minute";
        return;
    }
    // Set for the test's own clients; the child is given its name explicitly with -n.
    setenv("JACK_DEFAULT_SERVER", serverName.c_str(), 1);
    const std::string rate = std::to_string(sampleRate);
    const std::string period = std::to_string(periodFrames);
    process = fork();
    if (process < 0) {
        failure = "fork failed";
        return;
    }
    if (process == 0) {
        // The server ends with the test, even one that crashed.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The server's chatter stays off the test's standard output, which tests read.
        const int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        execlp("jackd", "jackd", "-n", serverName.c_str(), "--no-realtime", "-d", "dummy", "-r",
               rate.c_str(), "-p", period.c_str(), static_cast<char*>(nullptr));
        // Reached only when exec failed; the parent then sees the child exit while polling.
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!takesClients(serverName)) {
        int status = 0;
        // The child has already been reaped here, so process is cleared and stop will not signal
        // that pid.
        if (waitpid(process, &status, WNOHANG) == process) {
            process = -1;
            failure = "jackd could not start (is jackd2 installed?)";
            return;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            // stop sets "stopped", so failure is assigned afterwards to replace it.
            stop();
            failure = "jackd did not take clients within 10 seconds";
            return;
        }
        std::this_thread::sleep_for(50ms);
    }
}

JackTestServer::~JackTestServer() {
    stop();
}

void JackTestServer::stop() {
    if (process > 0) {
        kill(process, SIGTERM);
        // SIGKILL only if SIGTERM has not ended the child within five seconds.
        if (!reap(process, 5000ms)) {
            kill(process, SIGKILL);
            reap(process, 5000ms);
        }
        process = -1;
        // Keeps an earlier, more specific reason.
        if (failure.empty()) failure = "stopped";
    }
    if (slotLock >= 0) {
        close(slotLock); // releases the slot
        slotLock = -1;
    }
}

} // namespace vemo::test
