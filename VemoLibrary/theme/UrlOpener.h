#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QQmlEngine;
class QJSEngine;

namespace vemo {

/// Opens a URL outside the application: web pages in the browser, mailto links in the mail
/// program. Views of one QML engine share one opener, reached as the singleton `UrlOpener` (and
/// from C++ through of()): the UrlOpener that is a direct child of the engine, made on first use
/// with the desktop's opener. The window's owner, or a test, may give the engine one of its own
/// before the first view asks, for example one that records the URLs.
class UrlOpener : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    /// Whether the URL was handed to something that opens it.
    using Open = std::function<bool(const QUrl& url)>;

    /// An opener that hands URLs to `open`, or to the desktop's services when none is given.
    /// (No default constructor: QML would make its own instead of asking create().)
    explicit UrlOpener(QObject* parent, Open open = {});

    /// The opener of the engine's views, made when it has none yet.
    static UrlOpener* of(QQmlEngine* engine);
    static UrlOpener* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    /// Hands a valid URL on; an invalid one opens nothing.
    Q_INVOKABLE bool openUrl(const QUrl& url);

Q_SIGNALS:
    /// Every URL handed on.
    void urlOpened(const QUrl& url);

private:
    Open opener;
};

} // namespace vemo
