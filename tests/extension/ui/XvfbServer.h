#pragma once

#include <string>
#include <sys/types.h>

namespace vemo::test {

/// A virtual X server of the test's own (Xvfb), on a free display number, which DISPLAY names
/// from the start until the server ends with this object.
class XvfbServer {
public:
    explicit XvfbServer(const char* screen = "1280x1024x24");
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool isRunning() const { return process > 0 && !display.empty(); }
    /// ":N", or empty when the server did not start.
    const std::string& name() const { return display; }
    /// Why the server did not start.
    const std::string& error() const { return failure; }

private:
    pid_t process = -1;
    std::string display;
    std::string failure;
};

} // namespace vemo::test
