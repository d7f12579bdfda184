#pragma once

#include "app/ApplicationOptions.h"
#include "app/VemoViewControllerWrapper.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>

#include <memory>

class QQuickWindow;

namespace vemo {

class MenuCommands;
class VemoViewController;

/// The application: one wrapper for the whole process and one window showing its view
/// controller, with the menu bar above the controller's view. The window asks for the
/// controller's preferred size, clamped to the screen. Preset files named on the command line
/// are imported once the unit's window is built. Main thread.
class VemoApp : public QObject {
    Q_OBJECT

public:
    VemoApp(const ApplicationOptions& applicationOptions,
            VemoViewControllerWrapper::Options wrapperOptions);
    ~VemoApp() override;

    VemoViewControllerWrapper& wrapper() const { return *viewControllerWrapper; }
    MenuCommands& menuCommands() const { return *commands; }
    QQuickWindow& window() const;
    /// The menu bar's view, or null when it could not be made.
    QQuickItem* menuBar() const { return menuBarView.data(); }

    /// Shows the window.
    void show();

    /// Makes the menu bar of those commands in the controller's window (loading its view) and
    /// lays it above the controller's view; null, with a warning, when it cannot be made.
    static QQuickItem* installMenuBar(VemoViewController& viewController, MenuCommands& commands);
    /// Makes the area that takes preset files dropped on the window, behind the window's views.
    static QQuickItem* installPresetFileDropArea(VemoViewController& viewController,
                                                 MenuCommands& commands);

private:
    void importPresetFiles();

    std::unique_ptr<VemoViewControllerWrapper> viewControllerWrapper;
    std::unique_ptr<MenuCommands> commands;
    QPointer<QQuickItem> menuBarView;
    QPointer<QQuickItem> dropAreaView;
    bool wasMinimized = false;
    QStringList presetFiles;
};

} // namespace vemo
