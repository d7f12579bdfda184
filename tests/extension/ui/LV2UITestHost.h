#pragma once

// The plug-in's window as hosts open it: the UI descriptor found through lilv in the bundle's
// binary, instantiated with instance access to an instance of the test host, inside a parent
// X window the test makes, driven by the host's idle calls.

#include "tests/extension/LV2TestHost.h"

#include <lv2/ui/ui.h>

#include <QImage>
#include <QSize>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class QQuickWindow;
struct xcb_connection_t;

namespace vemo::test {

/// A top-level X window of the test's own connection, standing for a host's window.
class X11ParentWindow {
public:
    explicit X11ParentWindow(QSize size = {1024, 1024});
    ~X11ParentWindow();
    X11ParentWindow(const X11ParentWindow&) = delete;
    X11ParentWindow& operator=(const X11ParentWindow&) = delete;

    bool isValid() const { return window != 0; }
    uint32_t id() const { return window; }
    /// The windows the X server has as this one's children now.
    std::vector<uint32_t> children() const;
    /// Resizes a window of the X server directly, as a host resizes the window it embeds.
    void resizeWindow(uint32_t id, QSize size) const;

    /// A key event that reached this window.
    struct KeyEvent {
        bool press = true;
        uint8_t keycode = 0;
        uint16_t state = 0; ///< modifiers held
        bool sent = false;  ///< sent by a client, not the X server
    };
    /// What reached this window since the last call: key events and XEMBED requests for the
    /// keyboard (which an embedded window may send its parent).
    struct Received {
        std::vector<KeyEvent> keys;
        int focusRequests = 0;
    };
    Received takeReceived();

private:
    xcb_connection_t* connection = nullptr;
    uint32_t window = 0;
    uint32_t xembedAtom = 0;
};

/// Input as a user makes it, through the X server's test extension (XTest) on a connection of its
/// own: the X server delivers it as it delivers a real keyboard's and mouse's.
class X11UserInput {
public:
    X11UserInput();
    ~X11UserInput();
    X11UserInput(const X11UserInput&) = delete;
    X11UserInput& operator=(const X11UserInput&) = delete;

    /// Whether the server offers the extension.
    bool isValid() const { return valid; }
    /// Moves the pointer to a position of the screen.
    void moveTo(QPoint screenPosition);
    void click(uint8_t button = 1);
    /// Presses and releases the key of an X keysym, with the keys of `held` (keysyms) down
    /// meanwhile.
    void type(uint32_t keysym, std::initializer_list<uint32_t> held = {});
    /// The keycode the server's keyboard gives a keysym (0 for none).
    uint8_t keycode(uint32_t keysym) const;
    /// The window with the X input focus now (1 for the pointer's root, 0 for none).
    uint32_t inputFocus() const;
    /// Where a window's top left corner is on the screen.
    QPoint screenPosition(uint32_t window) const;

private:
    void fake(uint8_t type, uint8_t detail, QPoint position = {});

    xcb_connection_t* connection = nullptr;
    uint32_t root = 0;
    bool valid = false;
};

/// The window's descriptor of a kind, from the binary lilv names for it; null when missing.
const LV2UI_Descriptor* uiDescriptor(LV2TestWorld& world, PluginKind kind);

/// One open window of an instance. Everything runs on the test's thread, which is the host's
/// main thread.
class LV2TestUI {
public:
    struct Options {
        bool instanceAccess = true;
        /// The parent's X id; 0 gives no ui:parent.
        uint32_t parent = 0;
    };

    LV2TestUI(LV2TestWorld& world, LV2TestInstance& instance, Options options);
    ~LV2TestUI();
    LV2TestUI(const LV2TestUI&) = delete;
    LV2TestUI& operator=(const LV2TestUI&) = delete;

    bool isOpen() const { return handle != nullptr; }
    /// The X id the window gave the host.
    uint32_t widget() const { return widgetId; }
    /// What the window asked of ui:resize, empty when nothing.
    QSize requestedSize() const { return requested; }
    /// Every port write the window made: port index and value.
    const std::vector<std::pair<uint32_t, float>>& portWrites() const { return writes; }

    int idle();
    void portEvent(uint32_t index, float value);
    /// The host resizes the window through its resize interface.
    int resize(int width, int height);
    /// Closes the window (cleanup), as the host does when it goes.
    void close();

    /// The window among the Qt application's, found by its X id; null when none.
    QQuickWindow* quickWindow() const;
    /// Idle calls until `done` holds or the limit passes; whether it held.
    bool idleUntil(const std::function<bool()>& done,
                   std::chrono::milliseconds limit = std::chrono::seconds(20));

private:
    static void write(LV2UI_Controller controller, uint32_t port, uint32_t size, uint32_t format,
                      const void* buffer);
    static int hostResize(LV2UI_Feature_Handle handle, int width, int height);

    const LV2UI_Descriptor* descriptor = nullptr;
    LV2UI_Handle handle = nullptr;
    uint32_t widgetId = 0;
    QSize requested;
    std::vector<std::pair<uint32_t, float>> writes;
    LV2UI_Resize resizeFeatureData{};
};

/// The children the X server lists for a window now.
std::vector<uint32_t> childWindows(xcb_connection_t* connection, uint32_t window);
/// Enough colours that something is drawn: not blank, not one flat colour.
bool isDrawn(const QImage& picture);
/// A test name for each plug-in kind ("midi_processor").
std::string kindTestName(const ::testing::TestParamInfo<PluginKind>& info);

/// The threads of this process now.
int threadCount();
/// The memory this process holds in bytes: its resident memory, or under AddressSanitizer (which
/// keeps freed memory resident for a while) its live heap.
std::size_t memoryInUse();

} // namespace vemo::test
