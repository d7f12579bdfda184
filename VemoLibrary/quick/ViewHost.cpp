#include "VemoLibrary/quick/ViewHost.h"

#include "VemoLibrary/theme/Settings.h"
#include "VemoLibrary/theme/Theme.h"
#include "VemoLibrary/theme/ViewEnvironment.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QQmlComponent>
#include <QQuickItem>

namespace vemo {

ViewHost::ViewHost(Theme& theme, Settings* settings)
    : qmlEngine(std::make_unique<QQmlEngine>()),
      viewEnvironment(new ViewEnvironment(qmlEngine.get(), &theme)),
      quickWindow(std::make_unique<QQuickWindow>()) {
    viewEnvironment->setSettings(settings);
    viewEnvironment->followThemeIn(quickWindow.get());
}

ViewHost::~ViewHost() = default;

QQuickItem* ViewHost::view() const {
    return loadedView.get();
}

ViewHost::Loaded ViewHost::load(const QString& qml, QSizeF size,
                                const QVariantMap& initialProperties, const QUrl& baseUrl) {
    clear();
    QQmlComponent component(qmlEngine.get());
    component.setData(qml.toUtf8(), baseUrl);
    if (component.isError()) return {nullptr, component.errorString()};

    // Made in steps, so the view already sits in the window while its bindings first run.
    QObject* object = component.beginCreate(qmlEngine->rootContext());
    auto* item = qobject_cast<QQuickItem*>(object);
    if (item == nullptr) {
        if (object != nullptr) {
            component.completeCreate();
            delete object;
            return {nullptr, QStringLiteral("The root of the view is not an Item")};
        }
        return {nullptr, component.errorString()};
    }
    loadedView.reset(item);
    component.setInitialProperties(item, initialProperties);
    item->setParentItem(quickWindow->contentItem());
    component.completeCreate();
    if (component.isError()) {
        loadedView.reset();
        return {nullptr, component.errorString()};
    }
    quickWindow->resize(size.toSize());
    item->setSize(size);
    return {item, {}};
}

void ViewHost::clear() {
    loadedView.reset();
}

bool ViewHost::showActive() {
    quickWindow->show();
    quickWindow->requestActivate();
    // Activation arrives as an event of the window system, even offscreen.
    const QDeadlineTimer deadline(5000);
    while (!quickWindow->isActive() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return quickWindow->isActive();
}

QImage ViewHost::grab() {
    return quickWindow->grabWindow();
}

bool ViewHost::isHeadlessNoise(const QString& message) {
    static const char* const noise[] = {
        // The offscreen platform has no window manager to pass size hints or raise requests to.
        "This plugin does not support propagateSizeHints()",
        "This plugin does not support raise()",
        // No desktop session: Qt picks a runtime folder of its own.
        "QStandardPaths: XDG_RUNTIME_DIR not set",
    };
    for (const char* line : noise)
        if (message.startsWith(QLatin1String(line))) return true;
    return false;
}

} // namespace vemo
