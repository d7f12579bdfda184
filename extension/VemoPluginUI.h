#pragma once

#include "VemoLibrary/model/VemoAudioUnitType.h"

#include <lv2/core/lv2.h>
#include <lv2/ui/ui.h>

#include <QPointer>

#include <cstdint>
#include <memory>

class QQuickWindow;
class QWindow;

namespace vemo {

class HostKeyboard;
class PerformPortWriter;
class VemoPlugin;
class VemoViewController;

/// The plug-in's window in a host: the unit's whole window (VemoViewController showing MainView)
/// in a Qt Quick window placed inside the parent window the host gives (ui:parent), for the unit
/// of the plug-in instance the host hands over (instance access). Each window has its own QML
/// engine and models; nothing is shared between windows or with other instances.
///
/// The window starts at the view's preferred size, clamped to the screen, and tells the host so
/// (ui:resize); it follows the size the host gives it. The host's perform ports follow the
/// perform slots' values (PerformPortWriter). Inside the host's window the host keeps the keyboard
/// but while a text field is edited (HostKeyboard). The host's idle calls let the plug-in's Qt
/// application do its work. On the host's main thread (the Qt application's) only.
class VemoPluginUI {
public:
    /// The smallest size the window accepts, in device-independent pixels.
    static constexpr int minimumWidth = 480;
    static constexpr int minimumHeight = 360;

    /// A window for the plug-in instance in `features`, or null once it has logged why (to the
    /// host's log, else to the standard error): no instance of this kind, no Qt application
    /// that can show windows (a host's QCoreApplication, no X11 display), a foreign thread.
    /// `widget` receives the window's X11 id.
    static VemoPluginUI* make(VemoAudioUnitType type, LV2UI_Write_Function write,
                              LV2UI_Controller controller, LV2UI_Widget* widget,
                              const LV2_Feature* const* features);
    ~VemoPluginUI();
    VemoPluginUI(const VemoPluginUI&) = delete;
    VemoPluginUI& operator=(const VemoPluginUI&) = delete;

    /// The host's value of a port changed (only perform ports are read).
    void portEvent(uint32_t index, uint32_t size, uint32_t format, const void* buffer);
    /// The host's idle call; 0 while the window stays open.
    int idle();
    /// The host gives the window a new size.
    int resize(int width, int height);

    VemoViewController& viewController() const { return *controller; }
    QQuickWindow* window() const;

private:
    VemoPluginUI(VemoPlugin& plugin, LV2UI_Write_Function write, LV2UI_Controller controller);
    /// Takes the size the host gave the window's X window.
    void followHostSize();

    LV2UI_Write_Function writeFunction;
    LV2UI_Controller hostController;
    std::unique_ptr<VemoViewController> controller;
    /// The host's window, which ours sits in; null for a window of its own.
    std::unique_ptr<QWindow> parentWindow;
    std::unique_ptr<PerformPortWriter> performPorts;
    /// Inside the host's window: who has the keyboard.
    std::unique_ptr<HostKeyboard> keyboard;
};

} // namespace vemo
