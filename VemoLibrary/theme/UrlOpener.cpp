/*
 * Hands URLs to a replaceable open function. Each QML engine gets one instance, found as the
 * engine's direct child or made on first request.
 */
#include "VemoLibrary/theme/UrlOpener.h"

#include <QDesktopServices>
#include <QQmlEngine>

namespace vemo {

UrlOpener::UrlOpener(QObject* parent, Open open) : QObject(parent), opener(std::move(open)) {
    // An empty function falls back to the desktop services.
    if (!opener) opener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

UrlOpener* UrlOpener::of(QQmlEngine* engine) {
    if (engine == nullptr) return nullptr;
    // Reuses an opener given to the engine beforehand, such as a test's recorder.
    if (auto* attached = engine->findChild<UrlOpener*>(QString(), Qt::FindDirectChildrenOnly))
        return attached;
    return new UrlOpener(engine);
}

UrlOpener* UrlOpener::create(QQmlEngine* engine, QJSEngine*) {
    UrlOpener* opener = of(engine);
    // The engine's child, never collected by the script engine.
    QJSEngine::setObjectOwnership(opener, QJSEngine::CppOwnership);
    return opener;
}

bool UrlOpener::openUrl(const QUrl& url) {
    if (!url.isValid()) return false;
    // Emitted before opening, whether or not the open then succeeds.
    Q_EMIT urlOpened(url);
    return opener(url);
}

} // namespace vemo
