/*
 * Builds the application's window around the wrapped view controller. Construction makes the menu
 * commands, a QML menu bar used as the header and a drop area for preset files. The window's
 * minimised state pauses or resumes the audio engine. Preset files given at start are imported
 * once, when the controller reports its window built. show sizes the window to the preferred
 * content size plus the menu bar, bounded by the screen's available area.
 */
#include "app/VemoApp.h"

#include "VemoLibrary/browser/PresetBrowserViewModel.h"
#include "VemoLibrary/main/VemoViewController.h"
#include "VemoLibrary/model/TextConstants.h"
#include "app/MenuCommands.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>

#include <algorithm>

namespace vemo {

VemoApp::VemoApp(const ApplicationOptions& applicationOptions,
                 VemoViewControllerWrapper::Options wrapperOptions)
    : viewControllerWrapper(std::make_unique<VemoViewControllerWrapper>(std::move(wrapperOptions))),
      presetFiles(applicationOptions.presetFiles) {
    VemoViewController& viewController = viewControllerWrapper->wrapped();
    commands = std::make_unique<MenuCommands>(viewController);
    viewController.loadViewIfNeeded()->setTitle(TextConstants::productTitle);
    menuBarView = installMenuBar(viewController, *commands);
    dropAreaView = installPresetFileDropArea(viewController, *commands);

    // A minimised window is the desktop's background: the state is saved and, unless background
    // audio is on, the output pauses until the window comes back.
    connect(&window(), &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
        AudioEngine* engine = viewControllerWrapper->audioEngine();
        if (engine == nullptr) return;
        // Only a return from minimised resumes the engine: wasMinimized keeps any other state
        // change, such as maximising, from resuming it.
        if (state == Qt::WindowMinimized)
            engine->enterBackground();
        else if (wasMinimized)
            engine->resumeEngine();
        wasMinimized = state == Qt::WindowMinimized;
    });

    connect(&viewController, &VemoViewController::windowBuilt, this, &VemoApp::importPresetFiles);
}

namespace {

/// A view of Vemo.App over the commands, a child of the window's content; null with a warning.
QQuickItem* makeApplicationView(VemoViewController& viewController, MenuCommands& commands,
                                const char* type) {
    QQuickWindow* window = viewController.loadViewIfNeeded();
    QQmlComponent component(viewController.engine());
    // The QML is a one-line document that imports Vemo.App and creates the named type; the qrc URL
    // serves as its base URL.
    component.setData(QStringLiteral("import Vemo.App\n%1 {}\n").arg(QLatin1String(type)).toUtf8(),
                      QUrl(QStringLiteral("qrc:/vemo/app.qml")));
    // "commands" is an initial property, so it is set before the QML's bindings first run.
    QObject* made = component.createWithInitialProperties(
        {{QStringLiteral("commands"), QVariant::fromValue(&commands)}});
    auto* view = qobject_cast<QQuickItem*>(made);
    if (view == nullptr) {
        delete made;
        qWarning("The application's %s could not be made: %s", type,
                 qPrintable(component.errorString()));
        return nullptr;
    }
    // The QObject parent gives the content item ownership; the parent item puts the view into the
    // scene.
    view->setParent(window->contentItem());
    view->setParentItem(window->contentItem());
    return view;
}

} // namespace

QQuickItem* VemoApp::installMenuBar(VemoViewController& viewController, MenuCommands& commands) {
    QQuickItem* menuBar = makeApplicationView(viewController, commands, "VemoMenuBar");
    if (menuBar != nullptr) viewController.setHeaderItem(menuBar);
    return menuBar;
}

QQuickItem* VemoApp::installPresetFileDropArea(VemoViewController& viewController,
                                               MenuCommands& commands) {
    QQuickItem* area = makeApplicationView(viewController, commands, "PresetFileDropArea");
    if (area != nullptr) {
        // Behind the window's views, across all of it.
        QQuickItem* content = area->parentItem();
        area->setZ(-1);
        // The size is copied now and kept in step by two connections; with the area as receiver,
        // they end when the area is deleted.
        area->setSize(content->size());
        connect(content, &QQuickItem::widthChanged, area, [area, content] { area->setWidth(content->width()); });
        connect(content, &QQuickItem::heightChanged, area, [area, content] { area->setHeight(content->height()); });
    }
    return area;
}

VemoApp::~VemoApp() {
    // QPointer yields null if the window already destroyed a view, so this delete then does
    // nothing.
    delete dropAreaView.data();
    delete menuBarView.data();
}

QQuickWindow& VemoApp::window() const {
    return *viewControllerWrapper->wrapped().viewWindow();
}

void VemoApp::show() {
    QQuickWindow& shown = window();
    const VemoViewController& viewController = viewControllerWrapper->wrapped();
    QSizeF size = viewController.preferredContentSize();
    // A preferred 800×600 plus a menu bar 24 high asks for 800×624; on an available area of
    // 1280×600 it becomes 800×600.
    if (menuBarView) size.rheight() += menuBarView->height();
    if (const QScreen* screen = shown.screen()) {
        const QSize available = screen->availableGeometry().size();
        size = size.boundedTo(QSizeF(available));
    }
    shown.resize(size.toSize());
    shown.show();
}

void VemoApp::importPresetFiles() {
    PresetBrowserViewModel* browser = viewControllerWrapper->wrapped().presetBrowserViewModel();
    // Returning before the exchange keeps the files queued for a later windowBuilt.
    if (browser == nullptr) return;
    // Once: the files belong to the first window built.
    const QStringList files = std::exchange(presetFiles, {});
    for (const QString& file : files) browser->importPreset(file);
}

} // namespace vemo
