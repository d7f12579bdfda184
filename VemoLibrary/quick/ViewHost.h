#pragma once

#include <QImage>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <memory>

class QQuickItem;

namespace vemo {

class Settings;
class Theme;
class ViewEnvironment;

/// One window's views: a QML engine with its ViewEnvironment, and a window that shows one view
/// at a time. The theme (and the settings, when there are any) belong to the caller and must
/// outlive the host. The window follows the theme's palette and background.
class ViewHost {
public:
    explicit ViewHost(Theme& theme, Settings* settings = nullptr);
    ~ViewHost();
    ViewHost(const ViewHost&) = delete;
    ViewHost& operator=(const ViewHost&) = delete;

    QQmlEngine& engine() { return *qmlEngine; }
    ViewEnvironment& environment() { return *viewEnvironment; }
    QQuickWindow& window() { return *quickWindow; }
    /// The view loaded last, or null.
    QQuickItem* view() const;

    struct Loaded {
        /// The view, a child of the window's content; null when it could not be made.
        QQuickItem* item = nullptr;
        /// What stopped it, when it could not be made.
        QString errors;
    };
    /// Replaces the view by one made from QML text (a document whose root is an Item) with those
    /// initial properties (required ones included), sized to `size`; the window takes the same
    /// size. Relative imports and URLs resolve against `baseUrl`.
    Loaded load(const QString& qml, QSizeF size, const QVariantMap& initialProperties = {},
                const QUrl& baseUrl = QUrl(QStringLiteral("qrc:/vemo/view.qml")));
    /// Destroys the view.
    void clear();

    /// Shows the window and makes it the active one (so it takes key events); returns whether
    /// it became active.
    bool showActive();
    /// Renders the window now and returns its pixels.
    QImage grab();

    /// Whether a message is a known line of a headless run (the offscreen platform, a session
    /// without a desktop) that says nothing about the views.
    static bool isHeadlessNoise(const QString& message);

private:
    std::unique_ptr<QQmlEngine> qmlEngine;
    ViewEnvironment* viewEnvironment = nullptr; // a child of the engine
    std::unique_ptr<QQuickWindow> quickWindow;
    std::unique_ptr<QQuickItem> loadedView;
};

} // namespace vemo
