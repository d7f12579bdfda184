#pragma once

#include "VemoLibrary/quick/ViewHost.h"
#include "VemoLibrary/theme/Theme.h"
#include "tests/qml/support/MessageCatcher.h"
#include "tests/settings/TemporarySettings.h"

#include <QCoreApplication>
#include <QImage>
#include <QQuickItem>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <memory>

namespace vemo::test {

/// A view test: a settings store of its own, one QML engine with its environment and a window,
/// made on first use (so a test may fill the store first). Any warning or critical message
/// while the test runs (a QML error, a binding loop) fails it.
///
///     TEST_F(QmlViewTest, ...) {
///         QQuickItem* view = load("import Vemo.Theme\nVemoIcon { name: \"doc.on.doc\" }",
///                                 {48, 48});
///         click({24, 24});
///         EXPECT_EQ(pixel({24, 24}), theme().controlForeground().toQColor());
///     }
class QmlViewTest : public ::testing::Test {
protected:
    QmlViewTest();
    ~QmlViewTest() override;
    void TearDown() override;

    /// The store the theme and the settings read; fill it before the first theme() or load().
    SettingsStore& settingsStore() { return settings.settings(); }
    Theme& theme();
    ViewHost& host();
    QQmlEngine& engine() { return host().engine(); }
    QQuickWindow& window() { return host().window(); }

    /// Loads QML text into the active window at that size (the view fills it). The test fails
    /// when the view cannot be made; the result is then null.
    QQuickItem* load(const QString& qml, QSizeF size, const QVariantMap& initialProperties = {});
    /// The view's descendant of that objectName, or null.
    template <class T = QQuickItem> T* find(const QString& objectName) const {
        QQuickItem* view = viewHost ? viewHost->view() : nullptr;
        return view != nullptr ? view->findChild<T*>(objectName) : nullptr;
    }

    // Synthesized input, in the window's coordinates (device-independent pixels).
    void click(QPointF at, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void doubleClick(QPointF at);
    void press(QPointF at, Qt::MouseButton button = Qt::LeftButton);
    void move(QPointF to);
    void release(QPointF at, Qt::MouseButton button = Qt::LeftButton);
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void type(const QString& text);

    /// The window rendered now.
    QImage grab() { return host().grab(); }
    /// Lets the window draw a few frames, handling what each one posts.
    void frames(int count = 3) {
        for (int i = 0; i < count; ++i) {
            grab();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }
    /// The centre of an item, in the window's coordinates.
    static QPointF centre(const QQuickItem* item) {
        return item->mapToScene({item->width() / 2, item->height() / 2});
    }
    /// The colour of the window at that point, rendered now.
    QColor pixel(QPointF at);

    /// The messages recorded so far, which then no longer fail the test: for tests that
    /// expect a warning.
    QStringList takeMessages() { return messages.take(); }
    /// Fails the test for each message recorded so far.
    void expectNoMessages();

private:
    TemporarySettings settings;
    MessageCatcher messages;
    std::unique_ptr<Theme> themeObject;
    std::unique_ptr<ViewHost> viewHost;
};

} // namespace vemo::test
