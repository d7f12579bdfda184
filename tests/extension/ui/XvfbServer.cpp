/*
 * Runs Xvfb in a forked child, learns the display number it picked through a pipe, and sets
 * DISPLAY to it. When that fails, the constructor records why in failure and leaves display empty.
 * The destructor sends the child SIGTERM and reaps it.
 */
#include "tests/extension/ui/XvfbServer.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vemo::test {

XvfbServer::XvfbServer(const char* screen) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        failure = "no pipe";
        return;
    }
    process = fork();
    if (process == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL); // ends with the test, even one that crashed
        close(pipeEnds[0]);
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
        }
        const std::string fd = std::to_string(pipeEnds[1]);
        // The server picks a free display and writes its number to the pipe once it listens.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        // Reached only when exec fails; the parent then sees end of file and reports that Xvfb did
        // not start.
        _exit(127);
    }
    // The parent drops its write end, so a child that exits without writing gives end of file
    // instead of blocking.
    close(pipeEnds[1]);
    if (process < 0) {
        close(pipeEnds[0]);
        failure = "fork failed";
        return;
    }
    std::string number;
    pollfd wait{pipeEnds[0], POLLIN, 0};
    // Reads until a newline arrives, the pipe closes, or 20 seconds pass with no data.
    while (number.find('\n') == std::string::npos && poll(&wait, 1, 20000) > 0) {
        char buffer[16];
        const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        number.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeEnds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
    if (number.empty()) {
        failure = "Xvfb did not start (is the package xvfb installed?)";
        return;
    }
    // For example, "99\n" trims to "99" and becomes ":99".
    display = ":" + number;
    setenv("DISPLAY", display.c_str(), 1);
}

XvfbServer::~XvfbServer() {
    if (process <= 0) return;
    kill(process, SIGTERM);
    int status = 0;
    // Retries after signal interruptions so the child is reaped.
    while (waitpid(process, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace vemo::test
