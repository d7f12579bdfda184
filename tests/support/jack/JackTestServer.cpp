#include "tests/support/jack/JackTestServer.h"

#include <jack/jack.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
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
        if (done == process || (done < 0 && errno == ECHILD)) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(5ms);
    }
}

bool takesClients(const std::string& name) {
    jack_status_t status{};
    jack_client_t* client = jack_client_open(
        "vemo-test-probe", static_cast<jack_options_t>(JackNoStartServer | JackServerName), &status,
        name.c_str());
    if (client == nullptr) return false;
    jack_client_close(client);
    return true;
}

} // namespace

std::string JackTestServer::uniqueName() {
    static std::atomic<int> counter{0};
    return "vemo-test-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
}

JackTestServer::JackTestServer(int sampleRate, int periodFrames) : serverName(uniqueName()) {
    setenv("JACK_DEFAULT_SERVER", serverName.c_str(), 1);
    const std::string rate = std::to_string(sampleRate);
    const std::string period = std::to_string(periodFrames);
    process = fork();
    if (process < 0) {
        failure = "fork failed";
        return;
    }
    if (process == 0) {
        // The server's chatter stays off the test's standard output, which tests read.
        const int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        execlp("jackd", "jackd", "-n", serverName.c_str(), "--no-realtime", "-d", "dummy", "-r",
               rate.c_str(), "-p", period.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!takesClients(serverName)) {
        int status = 0;
        if (waitpid(process, &status, WNOHANG) == process) {
            process = -1;
            failure = "jackd could not start (is jackd2 installed?)";
            return;
        }
        if (std::chrono::steady_clock::now() > deadline) {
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
    if (process <= 0) return;
    kill(process, SIGTERM);
    if (!reap(process, 5000ms)) {
        kill(process, SIGKILL);
        reap(process, 5000ms);
    }
    process = -1;
    if (failure.empty()) failure = "stopped";
}

} // namespace vemo::test
