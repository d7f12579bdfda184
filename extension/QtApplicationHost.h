#pragma once

#include "platform/audiounit/model/MainThread.h"

#include <utility>

namespace vemo {

/// The Qt side of a plug-in in a host's process: the process's one Qt application and the
/// thread the model lives on.
///
/// A host with a Qt application of its own runs its event loop: the model lives on that
/// application's thread, and calls from other threads wait there for it. A host without one
/// gets a QGuiApplication made by the plug-in on the thread of its first instantiation (the
/// host's main thread, which also makes its state, preset and window calls); no event loop
/// runs it, so the plug-in delivers the model's queued calls itself whenever the host calls
/// in, and refuses work arriving on any other thread rather than wait for a loop that never
/// turns.
class QtApplicationHost {
public:
    /// Makes the application when the process has none: a QGuiApplication on the calling
    /// thread, on the xcb platform when a display is named (offscreen when it cannot connect,
    /// or without a display), unless QT_QPA_PLATFORM chooses. It lives as long as the process.
    static void ensureApplication();

    /// True when the plug-in made the process's application.
    static bool ownsApplication();

    /// Whether work for the model can run now: on the model's thread, or through the host's
    /// running event loop.
    static bool canCallModel() { return isMainThread() || !ownsApplication(); }

    /// Runs f on the model's thread: directly when already there, else waiting for the
    /// host's event loop to run it. Only when canCallModel().
    template <class F> static void callModel(F&& f) { runOnMainThread(std::forward<F>(f)); }

    /// With the plug-in's own application, on its thread: delivers the queued calls and
    /// deferred deletions waiting there. Nothing otherwise (the host's loop delivers them).
    static void deliverPostedEvents();

    /// Why the process cannot show the plug-in's window, or empty when it can: the process's
    /// application must be a QGuiApplication on a platform that embeds windows into a host's
    /// (xcb), and the caller must be on its thread.
    static const char* whyNoWindows();

    /// For a window's idle call, on the application's thread: lets the plug-in's own
    /// application handle what waits for it (window-system events, timers, queued calls). When
    /// the host's GLib loop is running this call, that loop already dispatches Qt's sources
    /// (Qt's event dispatcher lives in the thread's default GLib context), so only the queued
    /// calls are delivered and the host's loop is never turned from inside itself. A host
    /// with a Qt application of its own runs it itself: nothing happens.
    static void pumpEvents();

    /// Whether the plug-in's own application is being run by a host's GLib loop right now
    /// (the caller is inside one of that loop's callbacks).
    static bool isInsideHostLoop();
};

} // namespace vemo
