#include "extension/VemoPluginUI.h"

#include "VemoLibrary/main/VemoViewController.h"
#include "VemoLibrary/quick/UserInterfaceProcess.h"
#include "extension/HostKeyboard.h"
#include "extension/PerformPortWriter.h"
#include "extension/QtApplicationHost.h"
#include "extension/VemoPlugin.h"

#include <lv2/instance-access/instance-access.h>
#include <lv2/log/logger.h>
#include <lv2/urid/urid.h>

#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace vemo {

namespace {

const void* feature(const LV2_Feature* const* features, const char* uri, bool* present = nullptr) {
    for (const LV2_Feature* const* f = features; f != nullptr && *f != nullptr; ++f) {
        if (std::strcmp((*f)->URI, uri) == 0) {
            if (present != nullptr) *present = true;
            return (*f)->data;
        }
    }
    return nullptr;
}

/// Once per process, before the first window: the Qt Quick views in software, when the
/// plug-in made the application. Drawing without OpenGL needs no GPU, starts no render thread
/// and cannot disturb a host that draws with OpenGL itself.
void prepareWindows() {
    static bool prepared = false;
    if (prepared) return;
    prepared = true;
    if (QtApplicationHost::ownsApplication())
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    prepareUserInterfaceProcess();
}

xcb_connection_t* displayConnection() {
    const auto* x11 = qGuiApp != nullptr
                          ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                          : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}

/// Waits until the X server has taken every request Qt sent so far, so a host that looks for
/// the window right after instantiation (as a child of its parent), or for its absence after
/// cleanup, finds what it expects.
void synchronizeWithDisplay() {
    if (xcb_connection_t* connection = displayConnection())
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

/// Sends what Qt wrote to the X server. Qt sends it when its event loop is about to wait,
/// which a loop turned from idle calls never is.
void flushDisplay() {
    if (xcb_connection_t* connection = displayConnection()) xcb_flush(connection);
}

} // namespace

VemoPluginUI* VemoPluginUI::make(VemoAudioUnitType type, LV2UI_Write_Function write,
                                 LV2UI_Controller hostController, LV2UI_Widget* widget,
                                 const LV2_Feature* const* features) {
    auto* map = static_cast<LV2_URID_Map*>(const_cast<void*>(feature(features, LV2_URID__map)));
    auto* log = static_cast<LV2_Log_Log*>(const_cast<void*>(feature(features, LV2_LOG__log)));
    LV2_Log_Logger logger;
    lv2_log_logger_init(&logger, map, log);

    auto* instance =
        static_cast<VemoPlugin*>(const_cast<void*>(feature(features, LV2_INSTANCE_ACCESS_URI)));
    if (instance == nullptr || !instance->audioUnit() ||
        instance->audioUnit()->audioUnitType() != type) {
        lv2_log_error(&logger, "Vemo: the host gives the window no access to its plug-in "
                               "instance (instance-access), which the window shows.\n");
        return nullptr;
    }
    QtApplicationHost::ensureApplication();
    if (const char* reason = QtApplicationHost::whyNoWindows(); *reason != '\0') {
        lv2_log_error(&logger, "Vemo: the window cannot open: %s.\n", reason);
        return nullptr;
    }
    bool hasParent = false;
    const void* parent = feature(features, LV2_UI__parent, &hasParent);
    const auto* resize = static_cast<const LV2UI_Resize*>(feature(features, LV2_UI__resize));

    prepareWindows();
    auto* ui = new VemoPluginUI(*instance, write, hostController);
    VemoViewController& viewController = *ui->controller;
    QQuickWindow* window = viewController.loadViewIfNeeded();
    window->setTitle(QStringLiteral("Vemo"));
    window->setMinimumSize(QSize(minimumWidth, minimumHeight));

    // The preferred size, clamped to the screen the window opens on.
    QSize size = viewController.preferredContentSize().toSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size());
    size = size.expandedTo(window->minimumSize());
    window->resize(size);

    if (hasParent) {
        ui->parentWindow.reset(QWindow::fromWinId(reinterpret_cast<WId>(parent)));
        window->setParent(ui->parentWindow.get());
        window->setPosition(0, 0);
    }
    // A window inside another gets no resize event for the size it starts with, nor always
    // for the sizes the host gives it: its content follows the window's own size.
    const auto fitContent = [window] { window->contentItem()->setSize(window->size()); };
    QObject::connect(window, &QWindow::widthChanged, window, fitContent);
    QObject::connect(window, &QWindow::heightChanged, window, fitContent);
    fitContent();
    viewController.setAudioUnitLoadResult(VemoViewController::LoadResult(instance->audioUnit()));
    window->show();
    if (ui->parentWindow)
        ui->keyboard = std::make_unique<HostKeyboard>(*window, reinterpret_cast<WId>(parent),
                                                      QtApplicationHost::ownsApplication());
    QtApplicationHost::deliverPostedEvents();
    synchronizeWithDisplay();

    *widget = reinterpret_cast<LV2UI_Widget>(window->winId());
    if (resize != nullptr && resize->ui_resize != nullptr)
        resize->ui_resize(resize->handle, size.width(), size.height());
    return ui;
}

VemoPluginUI::VemoPluginUI(VemoPlugin& instance, LV2UI_Write_Function write,
                           LV2UI_Controller hostController)
    : writeFunction(write), hostController(hostController),
      controller(std::make_unique<VemoViewController>()) {
    // The host keeps the instance while its window is open.
    performPorts = std::make_unique<PerformPortWriter>(
        instance.audioUnit(),
        [this](uint32_t port, float value) {
            if (writeFunction != nullptr)
                writeFunction(this->hostController, port, sizeof(float), 0, &value);
        },
        [&instance] { return instance.performPortsAwaitFirstRun(); });
}

VemoPluginUI::~VemoPluginUI() {
    keyboard.reset();
    performPorts.reset();
    // The window and its views go with the controller; the host's window stays the host's.
    controller.reset();
    parentWindow.reset();
    QtApplicationHost::deliverPostedEvents();
    synchronizeWithDisplay();
}

QQuickWindow* VemoPluginUI::window() const {
    return controller->viewWindow();
}

void VemoPluginUI::portEvent(uint32_t index, uint32_t size, uint32_t format, const void* buffer) {
    if (format != 0 || size != sizeof(float) || buffer == nullptr) return;
    if (index < LV2PortLayout::firstPerformPort ||
        index >= LV2PortLayout::firstPerformPort + LV2PortLayout::performPortCount || !performPorts)
        return;
    performPorts->portChanged(index - LV2PortLayout::firstPerformPort,
                              *static_cast<const float*>(buffer));
}

int VemoPluginUI::idle() {
    QtApplicationHost::pumpEvents();
    followHostSize();
    flushDisplay();
    return 0;
}

void VemoPluginUI::followHostSize() {
    // Qt hears nothing of a size given to a window inside a foreign one (the X server's notice
    // finds no screen for it), so the window asks the X server for its size.
    QQuickWindow* shown = window();
    xcb_connection_t* connection = displayConnection();
    if (!parentWindow || shown == nullptr || connection == nullptr || shown->handle() == nullptr)
        return;
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(
        connection, xcb_get_geometry(connection, static_cast<xcb_window_t>(shown->winId())),
        nullptr);
    if (geometry == nullptr) return;
    const QSize pixels(geometry->width, geometry->height);
    std::free(geometry);
    const QSize size = (QSizeF(pixels) / shown->devicePixelRatio()).toSize();
    if (size.isEmpty() || size == shown->contentItem()->size().toSize()) return;
    shown->resize(size);
    shown->contentItem()->setSize(size);
}

int VemoPluginUI::resize(int width, int height) {
    QQuickWindow* shown = window();
    if (shown == nullptr || width <= 0 || height <= 0) return 1;
    shown->resize(QSize(width, height).expandedTo(shown->minimumSize()));
    // The window's size signals come only once the X server has answered, if at all.
    shown->contentItem()->setSize(shown->size());
    flushDisplay();
    return 0;
}

} // namespace vemo
