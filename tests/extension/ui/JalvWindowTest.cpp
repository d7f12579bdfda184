// Each plug-in's window in a real host: jalv's GTK host on the test's virtual X server and a
// JACK server of the test's own. The window opens inside jalv's, draws the main view (the test
// takes a picture of it from the X server) and jalv quits when its window is closed.

#include "tests/extension/HostProcess.h"
#include "tests/extension/PluginTestSupport.h"
#include "tests/extension/ui/LV2UITestHost.h"
#include "tests/support/jack/JackTestServer.h"

#include <QDir>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace vemo::test {
namespace {

using namespace std::chrono_literals;

/// The test's own view of the X server: windows, their properties and their pixels.
class XServerView {
public:
    XServerView() : connection(xcb_connect(nullptr, nullptr)) {}
    ~XServerView() { xcb_disconnect(connection); }
    XServerView(const XServerView&) = delete;
    XServerView& operator=(const XServerView&) = delete;

    bool isConnected() const { return xcb_connection_has_error(connection) == 0; }

    xcb_atom_t atom(const char* name) const {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t value = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return value;
    }

    std::vector<xcb_window_t> children(xcb_window_t window) const {
        return childWindows(connection, window);
    }

    xcb_window_t root() const {
        return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    }

    /// A property's bytes, empty when absent.
    std::string property(xcb_window_t window, xcb_atom_t name) const {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
            nullptr);
        std::string value;
        if (reply != nullptr)
            value.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                         static_cast<std::size_t>(xcb_get_property_value_length(reply)));
        std::free(reply);
        return value;
    }

    /// The top-level windows of a process (by _NET_WM_PID).
    std::vector<xcb_window_t> windowsOf(pid_t process) const {
        const xcb_atom_t pidAtom = atom("_NET_WM_PID");
        std::vector<xcb_window_t> found;
        for (const xcb_window_t window : children(root())) {
            const std::string value = property(window, pidAtom);
            uint32_t pid = 0;
            if (value.size() == sizeof pid) std::memcpy(&pid, value.data(), sizeof pid);
            if (pid != 0 && static_cast<pid_t>(pid) == process) found.push_back(window);
        }
        return found;
    }

    /// The first window below `top` whose name is `name`, or 0.
    xcb_window_t findNamed(xcb_window_t top, const std::string& name) const {
        for (const xcb_window_t window : children(top)) {
            if (property(window, XCB_ATOM_WM_NAME) == name ||
                property(window, atom("_NET_WM_NAME")) == name)
                return window;
            if (const xcb_window_t below = findNamed(window, name)) return below;
        }
        return 0;
    }

    /// What the X server shows of a window now (24-bit colour), or a null image.
    QImage picture(xcb_window_t window) const {
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
        if (geometry == nullptr) return {};
        const int width = geometry->width;
        const int height = geometry->height;
        std::free(geometry);
        xcb_get_image_reply_t* image = xcb_get_image_reply(
            connection,
            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                          static_cast<uint16_t>(width), static_cast<uint16_t>(height), ~0u),
            nullptr);
        if (image == nullptr) return {};
        QImage result;
        if (image->depth == 24 && xcb_get_image_data_length(image) >= width * height * 4)
            result =
                QImage(xcb_get_image_data(image), width, height, width * 4, QImage::Format_RGB32)
                    .copy();
        std::free(image);
        return result;
    }

private:
    xcb_connection_t* connection;
};

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(10ms); // the host draws meanwhile
    }
    return true;
}

/// jalv's GTK host playing one plug-in with its window open inside jalv's, on the test's virtual
/// X server and a JACK server of the test's own. Skips the test when jalv or JACK is missing.
class JalvWindowSession {
public:
    /// Starts jalv; `window` is the plug-in's window once it is there (0 when it never came).
    void start(PluginKind kind) {
        if (!VEMO_JALV_TESTS) GTEST_SKIP() << "jalv cannot load a sanitizer build of the plug-in";
        if (system("command -v jalv.gtk3 > /dev/null") != 0)
            GTEST_SKIP() << "jalv.gtk3 is not installed";
        ASSERT_TRUE(display.isConnected());
        server = std::make_unique<JackTestServer>(48000, 1024);
        if (!server->isRunning())
            GTEST_SKIP() << "no JACK server for the test: " << server->error();

        const std::string lv2Path =
            LV2TestWorld::bundlePath().substr(0, LV2TestWorld::bundlePath().rfind('/')) +
            ":/usr/lib/lv2";
        setenv("LV2_PATH", lv2Path.c_str(), 1);
        log = scratch.filePath("jalv.log").toStdString();
        const std::string name = JackTestServer::clientName("vemo-jalv-ui");
        jalv = std::make_unique<HostProcess>(
            std::vector<std::string>{"jalv.gtk3", "-x", "--jack-name=" + name, pluginURI(kind)},
            log);
        ASSERT_TRUE(waitUntil(
            [&] {
                for (const xcb_window_t candidate : display.windowsOf(jalv->id())) {
                    window = display.findNamed(candidate, "Vemo");
                    if (window != 0) break;
                }
                return window != 0 || !jalv->isRunning();
            },
            60s))
            << "the plug-in's window opens in jalv's\n"
            << said();
        ASSERT_TRUE(jalv->isRunning()) << said();
    }

    /// What jalv printed so far.
    std::string said() const { return "jalv's output:\n" + readFile(log); }

    XServerView display;
    std::unique_ptr<JackTestServer> server;
    QTemporaryDir scratch;
    std::string log;
    std::unique_ptr<HostProcess> jalv;
    xcb_window_t window = 0;
};

class JalvWindow : public ::testing::TestWithParam<PluginKind> {};

TEST_P(JalvWindow, OpensDrawsTheMainViewAndEndsTheHostWhenClosed) {
    JalvWindowSession session;
    session.start(GetParam());
    if (HasFatalFailure() || IsSkipped()) return;
    HostProcess& jalv = *session.jalv;

    QImage picture;
    EXPECT_TRUE(
        waitUntil([&] { return isDrawn(picture = session.display.picture(session.window)); }, 30s))
        << "the main view is drawn\n"
        << session.said();
    EXPECT_GE(picture.width(), 480);
    EXPECT_GE(picture.height(), 360);
    QDir().mkpath(QStringLiteral(VEMO_JALV_PICTURES_DIR));
    picture.save(QStringLiteral(VEMO_JALV_PICTURES_DIR "/%1.png")
                     .arg(QString::fromStdString(toString(GetParam()))));

    // jalv's own way to quit (Ctrl+C) closes its window and the plug-in's with it. Deleting
    // jalv's window instead crashes jalv itself with Debian 12's suil: its X11-in-GTK wrapper
    // asks the plug which it has already let go for its size.
    kill(jalv.id(), SIGINT);
    EXPECT_TRUE(jalv.waitForExit(30s)) << "jalv quits, closing the window\n" << session.said();
    EXPECT_TRUE(WIFEXITED(jalv.status()) && WEXITSTATUS(jalv.status()) == 0) << session.said();
    EXPECT_EQ(readFile(session.log).find("Vemo:"), std::string::npos)
        << "no complaint: " << session.said();
}

TEST(JalvWindowKeyboard, CtrlQWithThePointerOverThePlugInsWindowQuitsJalvAndNothingAsksForFocus) {
    // jalv's shortcuts are its own also over the plug-in's window, after a click into it: the
    // window neither keeps the keys nor asks GTK for the keyboard (which GTK refuses, warning
    // "Invalid _XEMBED message XEMBED_REQUEST_FOCUS").
    JalvWindowSession session;
    session.start(PluginKind::instrument);
    if (HasFatalFailure() || IsSkipped()) return;
    HostProcess& jalv = *session.jalv;
    X11UserInput user;
    ASSERT_TRUE(user.isValid()) << "the X server's test extension";
    ASSERT_TRUE(waitUntil([&] { return isDrawn(session.display.picture(session.window)); }, 30s))
        << session.said();

    user.moveTo(user.screenPosition(session.window) + QPoint(300, 500));
    std::this_thread::sleep_for(300ms); // jalv's idle calls let the window see the pointer
    user.click();
    std::this_thread::sleep_for(300ms);
    constexpr uint32_t keyQ = 0x71, keyControl = 0xffe3;
    user.type(keyQ, {keyControl});
    EXPECT_TRUE(jalv.waitForExit(30s)) << "Ctrl+Q quits jalv\n" << session.said();
    EXPECT_TRUE(WIFEXITED(jalv.status()) && WEXITSTATUS(jalv.status()) == 0) << session.said();
    const std::string said = readFile(session.log);
    EXPECT_EQ(said.find("XEMBED"), std::string::npos) << session.said();
    EXPECT_EQ(said.find("Vemo:"), std::string::npos) << session.said();
}

INSTANTIATE_TEST_SUITE_P(, JalvWindow,
                         ::testing::Values(PluginKind::instrument, PluginKind::effect,
                                           PluginKind::midiProcessor),
                         kindTestName);

} // namespace
} // namespace vemo::test
