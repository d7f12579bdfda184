/*
 * Implements the test host's X and LV2 window helpers. X11ParentWindow and X11UserInput each open
 * their own xcb connection: one stands for a host's window and collects what reaches it, the other
 * makes pointer and key input through XTest and waits for a round trip after each request, so the
 * server has taken it before the test goes on. LV2TestUI loads the UI binary that lilv names,
 * instantiates its descriptor with the host features, and records the port writes and resize
 * requests the window sends back. The thread and memory probes let a test compare the process
 * before and after windows open and close.
 */
#include "tests/extension/ui/LV2UITestHost.h"

#include <lv2/instance-access/instance-access.h>
#include <lv2/log/log.h>
#include <lv2/urid/urid.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QSet>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <fstream>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// The live heap as AddressSanitizer's allocator counts it (its allocator interface).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace vemo::test {

// When the connection fails the constructor returns early, so window stays 0 and isValid reports
// false.
X11ParentWindow::X11ParentWindow(QSize size) {
    connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    // The window is a mapped, white top-level child of the root, sized as asked (1024x1024 by
    // default).
    window = xcb_generate_id(connection);
    const uint32_t values[] = {screen->white_pixel};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0,
                      static_cast<uint16_t>(size.width()), static_cast<uint16_t>(size.height()), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL,
                      values);
    xcb_map_window(connection, window);
    const char name[] = "_XEMBED";
    // Interned here so that takeReceived can tell XEMBED client messages from others.
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
    xembedAtom = atom != nullptr ? atom->atom : 0;
    std::free(atom);
    // A round trip: by the time the constructor returns, the server has created and mapped the
    // window, so a UI given its id as ui:parent finds it.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

X11ParentWindow::~X11ParentWindow() {
    if (window != 0) xcb_destroy_window(connection, window);
    if (connection != nullptr) {
        // Flushed so that the destroy request reaches the server before the connection closes.
        xcb_flush(connection);
        xcb_disconnect(connection);
    }
}

std::vector<uint32_t> X11ParentWindow::children() const {
    return window != 0 ? childWindows(connection, window) : std::vector<uint32_t>{};
}

void X11ParentWindow::resizeWindow(uint32_t id, QSize size) const {
    // Width comes before height because the values follow the order of the mask's bits.
    const uint32_t values[] = {static_cast<uint32_t>(size.width()),
                               static_cast<uint32_t>(size.height())};
    xcb_configure_window(connection, id, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    // Sent at once rather than left in xcb's buffer, so the embedded window sees the new size
    // while the test idles.
    xcb_flush(connection);
}

X11ParentWindow::Received X11ParentWindow::takeReceived() {
    Received received;
    if (connection == nullptr) return received;
    // A round trip first, so that everything sent so far has arrived.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    // In the XEMBED protocol the opcode travels in data32[1] (data32[0] is the time), and
    // REQUEST_FOCUS is opcode 3.
    constexpr uint8_t xembedRequestFocus = 3;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
        // The high bit of response_type marks an event that a client sent with SendEvent. It is
        // masked off to get the type and kept as KeyEvent::sent.
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE) {
            const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
            received.keys.push_back({type == XCB_KEY_PRESS, key->detail, key->state,
                                     (event->response_type & 0x80) != 0});
        } else if (type == XCB_CLIENT_MESSAGE) {
            const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
            if (message->type == xembedAtom && message->data.data32[1] == xembedRequestFocus)
                ++received.focusRequests;
        }
        std::free(event);
    }
    return received;
}

X11UserInput::X11UserInput() : connection(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(connection) != 0) return;
    root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_test_get_version_reply_t* version =
        xcb_test_get_version_reply(connection, xcb_test_get_version(connection, 2, 2), nullptr);
    // Valid only when the server answers the XTest version query; the extension's calls are used
    // only after that.
    valid = version != nullptr;
    std::free(version);
}

X11UserInput::~X11UserInput() {
    xcb_disconnect(connection);
}

void X11UserInput::fake(uint8_t type, uint8_t detail, QPoint position) {
    // Only motion uses the position (absolute, on the root). Buttons and keys act wherever the
    // pointer and focus are.
    xcb_test_fake_input(connection, type, detail, XCB_CURRENT_TIME, root,
                        static_cast<int16_t>(position.x()), static_cast<int16_t>(position.y()), 0);
    // Taken by the server before the caller goes on.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

void X11UserInput::moveTo(QPoint screenPosition) {
    // Detail 0 makes XTest treat the motion as absolute screen coordinates.
    fake(XCB_MOTION_NOTIFY, 0, screenPosition);
}

void X11UserInput::click(uint8_t button) {
    fake(XCB_BUTTON_PRESS, button);
    fake(XCB_BUTTON_RELEASE, button);
}

// The modifiers go down before the key and come up after it, in the same order as given. For
// example, type(q, {Control}) sends Control down, q down, q up, Control up.
void X11UserInput::type(uint32_t keysym, std::initializer_list<uint32_t> held) {
    for (const uint32_t modifier : held) fake(XCB_KEY_PRESS, keycode(modifier));
    fake(XCB_KEY_PRESS, keycode(keysym));
    fake(XCB_KEY_RELEASE, keycode(keysym));
    for (const uint32_t modifier : held) fake(XCB_KEY_RELEASE, keycode(modifier));
}

// Fetches the whole keyboard map, keycodes min to max. With min 8 and max 255 that is 248
// keycodes. Keycode k's keysyms start at (k - first) * perKey, and the first match in keycode
// order is returned.
uint8_t X11UserInput::keycode(uint32_t keysym) const {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const uint8_t first = setup->min_keycode;
    const uint8_t count = static_cast<uint8_t>(setup->max_keycode - setup->min_keycode + 1);
    xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, first, count), nullptr);
    if (mapping == nullptr) return 0;
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(mapping);
    const int perKey = mapping->keysyms_per_keycode;
    uint8_t found = 0;
    for (int k = 0; k < count && found == 0; ++k)
        for (int i = 0; i < perKey && found == 0; ++i)
            if (symbols[k * perKey + i] == keysym) found = static_cast<uint8_t>(first + k);
    std::free(mapping);
    return found;
}

uint32_t X11UserInput::inputFocus() const {
    xcb_get_input_focus_reply_t* reply =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    // A failed reply gives 0, the same value as no focus.
    const uint32_t focus = reply != nullptr ? reply->focus : 0;
    std::free(reply);
    return focus;
}

QPoint X11UserInput::screenPosition(uint32_t window) const {
    // Translates the window's (0,0) into root coordinates. A failed reply gives (0,0), which looks
    // the same as a window at the screen's corner.
    xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, root, 0, 0), nullptr);
    const QPoint position = reply != nullptr ? QPoint(reply->dst_x, reply->dst_y) : QPoint();
    std::free(reply);
    return position;
}

std::vector<uint32_t> childWindows(xcb_connection_t* connection, uint32_t window) {
    std::vector<uint32_t> result;
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
    // A failed query, for example on a window already destroyed, gives an empty list.
    if (tree == nullptr) return result;
    const xcb_window_t* ids = xcb_query_tree_children(tree);
    result.assign(ids, ids + xcb_query_tree_children_length(tree));
    std::free(tree);
    return result;
}

// Samples every fourth pixel in each direction. A 1024x1024 picture gives 65536 samples, and more
// than 8 distinct colours count as drawn. A blank or two-tone picture does not.
bool isDrawn(const QImage& picture) {
    if (picture.isNull()) return false;
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); y += 4)
        for (int x = 0; x < picture.width(); x += 4) colours.insert(picture.pixel(x, y));
    return colours.size() > 8;
}

// gtest test names allow only letters, digits and underscores, so "midi-processor" becomes
// "midi_processor".
std::string kindTestName(const ::testing::TestParamInfo<PluginKind>& info) {
    std::string name = toString(info.param);
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

// Takes the UI whose URI is the plug-in's URI plus "/ui". If the entry point lists several
// descriptors with that URI, the last one wins. The library handle is never closed here, which
// keeps the descriptor pointers valid after return.
const LV2UI_Descriptor* uiDescriptor(LV2TestWorld& world, PluginKind kind) {
    LilvUIs* uis = lilv_plugin_get_uis(world.plugin(kind));
    const std::string wanted = pluginURI(kind) + "/ui";
    const LV2UI_Descriptor* found = nullptr;
    LILV_FOREACH(uis, i, uis) {
        const LilvUI* ui = lilv_uis_get(uis, i);
        if (wanted != lilv_node_as_uri(lilv_ui_get_uri(ui))) continue;
        char* path = lilv_file_uri_parse(lilv_node_as_uri(lilv_ui_get_binary_uri(ui)), nullptr);
        // The plug-in's own binary, already loaded by lilv: the same handle.
        void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
        lilv_free(path);
        if (library == nullptr) break;
        using Entry = const LV2UI_Descriptor* (*)(uint32_t);
        const auto entry = reinterpret_cast<Entry>(dlsym(library, "lv2ui_descriptor"));
        for (uint32_t n = 0; entry != nullptr; ++n) {
            const LV2UI_Descriptor* descriptor = entry(n);
            if (descriptor == nullptr) break;
            if (wanted == descriptor->URI) found = descriptor;
        }
    }
    lilv_uis_free(uis);
    return found;
}

// Without a descriptor, handle stays null and isOpen reports false.
LV2TestUI::LV2TestUI(LV2TestWorld& world, LV2TestInstance& instance, Options options)
    : descriptor(uiDescriptor(world, instance.kind())) {
    if (descriptor == nullptr) return;
    // A member rather than a local, because the UI may keep the resize feature's pointer for as
    // long as it lives. The other features are only needed during instantiate.
    resizeFeatureData = {this, &LV2TestUI::hostResize};
    LV2_Feature map{LV2_URID__map, world.mapper().mapFeatureData()};
    LV2_Feature log{LV2_LOG__log, world.log().featureData()};
    LV2_Feature access{LV2_INSTANCE_ACCESS_URI, lilv_instance_get_handle(instance.lilvInstance())};
    LV2_Feature parent{LV2_UI__parent,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(options.parent))};
    LV2_Feature resizing{LV2_UI__resize, &resizeFeatureData};
    std::vector<const LV2_Feature*> features{&map, &log, &resizing};
    // Options{false, ...} leaves instance access out, which is the case in which the window is
    // expected to refuse to open.
    if (options.instanceAccess) features.push_back(&access);
    if (options.parent != 0) features.push_back(&parent);
    // LV2 feature arrays end with a null pointer.
    features.push_back(nullptr);
    LV2UI_Widget widget = nullptr;
    const std::string bundle = LV2TestWorld::bundlePath() + "/";
    handle = descriptor->instantiate(descriptor, pluginURI(instance.kind()).c_str(), bundle.c_str(),
                                     &LV2TestUI::write, this, &widget, features.data());
    // The widget an X11 UI returns is its window's X id, stored as a number for comparison with
    // the server's window lists.
    widgetId = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(widget));
}

LV2TestUI::~LV2TestUI() {
    close();
}

void LV2TestUI::close() {
    // handle is reset so that the destructor's close after an explicit close does not clean up
    // twice.
    if (handle != nullptr) descriptor->cleanup(handle);
    handle = nullptr;
}

void LV2TestUI::write(LV2UI_Controller controller, uint32_t port, uint32_t size, uint32_t format,
                      const void* buffer) {
    // Only float control writes are kept: format 0 with 4 bytes. Event or atom transfers are
    // ignored.
    if (format != 0 || size != sizeof(float)) return;
    static_cast<LV2TestUI*>(controller)
        ->writes.emplace_back(port, *static_cast<const float*>(buffer));
}

int LV2TestUI::hostResize(LV2UI_Feature_Handle handle, int width, int height) {
    // Only the latest request is kept. Returning 0 tells the UI that the host accepted it.
    static_cast<LV2TestUI*>(handle)->requested = QSize(width, height);
    return 0;
}

int LV2TestUI::idle() {
    const auto* interface =
        static_cast<const LV2UI_Idle_Interface*>(descriptor->extension_data(LV2_UI__idleInterface));
    // Returns 1 when the window is closed or has no idle interface, which LV2 reads as the UI
    // being closed.
    return handle != nullptr && interface != nullptr ? interface->idle(handle) : 1;
}

void LV2TestUI::portEvent(uint32_t index, float value) {
    if (handle != nullptr && descriptor->port_event != nullptr)
        descriptor->port_event(handle, index, sizeof(float), 0, &value);
}

int LV2TestUI::resize(int width, int height) {
    const auto* interface =
        static_cast<const LV2UI_Resize*>(descriptor->extension_data(LV2_UI__resize));
    // Returns 1, as a failure, when closed or when the UI offers no resize interface.
    return handle != nullptr && interface != nullptr ? interface->ui_resize(handle, width, height)
                                                     : 1;
}

QQuickWindow* LV2TestUI::quickWindow() const {
    if (widgetId == 0 || qGuiApp == nullptr) return nullptr;
    // The handle() check comes first because winId() would create a native window for a QWindow
    // that has none yet.
    for (QWindow* window : QGuiApplication::allWindows())
        if (window->handle() != nullptr && window->winId() == widgetId)
            return qobject_cast<QQuickWindow*>(window);
    return nullptr;
}

bool LV2TestUI::idleUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // The condition is checked before any idle call, so a condition that already holds costs no
    // idle call.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        idle();
        usleep(2000); // the X server's answers arrive meanwhile
    }
    return true;
}

// Each entry under /proc/self/task is one thread. The "." and ".." entries are skipped.
int threadCount() {
    int count = 0;
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (const dirent* entry = readdir(tasks))
            if (entry->d_name[0] != '.') ++count;
        closedir(tasks);
    }
    return count;
}

std::size_t memoryInUse() {
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer keeps freed blocks resident in its quarantine (256 MiB by default), so
    // resident memory grows with every allocation, freed or not: count the live heap instead.
    return __sanitizer_get_current_allocated_bytes();
#else
    // statm gives sizes in pages: total first, then resident. For example, 5000 resident pages of
    // 4096 bytes give 20480000 bytes. If the file can't be read, the result is 0.
    std::ifstream statm("/proc/self/statm");
    std::size_t total = 0;
    std::size_t resident = 0;
    statm >> total >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
#endif
}

} // namespace vemo::test
