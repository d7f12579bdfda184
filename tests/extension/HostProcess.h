#pragma once

// A host program the plug-in's tests run (jalv): it takes commands on its standard input and
// prints to a log file the tests show when something fails; it ends with the test.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vemo::test {

/// A host program run by the test: commands go to its standard input, and what it prints to a
/// file the test shows when something fails.
class HostProcess {
public:
    HostProcess(const std::vector<std::string>& arguments, const std::string& logPath) {
        int input[2];
        if (pipe2(input, O_CLOEXEC) != 0) return;
        process = fork();
        if (process == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL); // ends with the test, even one that crashed
            dup2(input[0], STDIN_FILENO);
            const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (log >= 0) {
                dup2(log, STDOUT_FILENO);
                dup2(log, STDERR_FILENO);
            }
            std::vector<char*> argv;
            for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execvp(argv[0], argv.data());
            _exit(127);
        }
        close(input[0]);
        commands = input[1];
    }

    ~HostProcess() {
        closeInput();
        if (process > 0 && !waitForExit(std::chrono::seconds(5))) {
            kill(process, SIGKILL);
            waitForExit(std::chrono::seconds(5));
        }
    }

    bool isRunning() {
        if (process <= 0) return false;
        int status = 0;
        if (waitpid(process, &status, WNOHANG) == process) {
            process = -1;
            exitStatus = status;
            return false;
        }
        return true;
    }

    void send(const std::string& line) {
        const std::string text = line + "\n";
        ASSERT_EQ(write(commands, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }

    void closeInput() {
        if (commands >= 0) close(commands);
        commands = -1;
    }

    /// True when the program ended within the limit.
    bool waitForExit(std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (isRunning()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    int status() const { return exitStatus; }
    /// The program's process id while it runs.
    pid_t id() const { return process; }

private:
    pid_t process = -1;
    int commands = -1;
    int exitStatus = -1;
};

inline std::string readFile(const std::string& path) {
    std::string text;
    if (FILE* file = std::fopen(path.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
        std::fclose(file);
    }
    return text;
}

} // namespace vemo::test
