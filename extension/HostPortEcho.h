#pragma once

namespace vemo {

/// Marks the parameter writes made on the main thread while it lives as the window following a
/// perform port the host moved (its automation, its value for the first run): they show the
/// host's value and are no edit made inside the plug-in. The window and the plug-in share the
/// main thread, so one count serves every instance.
class HostPortEcho {
public:
    HostPortEcho() { ++depth; }
    ~HostPortEcho() { --depth; }
    HostPortEcho(const HostPortEcho&) = delete;
    HostPortEcho& operator=(const HostPortEcho&) = delete;

    /// Main thread: whether a write now follows the host's port.
    static bool active() { return depth > 0; }

private:
    static inline int depth = 0;
};

} // namespace vemo
