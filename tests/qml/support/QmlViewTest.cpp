/*
 * Implements QmlViewTest: theme() and host() make the theme and the ViewHost on first use, and
 * load(), the input helpers and grab() all reach the window through host(), so the first of them
 * builds everything. Messages are checked right after each load and again in TearDown, after the
 * view is cleared and one more frame drawn, so a warning fails the test that caused it. The
 * destructor drops the host before the theme, since the host was built over it.
 */
#include "tests/qml/support/QmlViewTest.h"

#include <QTest>

namespace vemo::test {

QmlViewTest::QmlViewTest() = default;

QmlViewTest::~QmlViewTest() {
    // Views first, then the engine, then what they read.
    viewHost.reset();
    // The theme goes last because host() handed it to the ViewHost's constructor.
    themeObject.reset();
}

void QmlViewTest::TearDown() {
    // Uses the member, not host(), so a test that never loaded QML does not build a window just to
    // tear it down.
    if (viewHost) {
        viewHost->clear();
        // The scene graph deletes the textures of images that went with the view only when
        // it draws its next frame: draw it, or they would outlive the window unfreed.
        viewHost->grab();
    }
    // Checked after the last frame, so warnings raised while clearing and drawing count too.
    expectNoMessages();
}

Theme& QmlViewTest::theme() {
    // No parent: the unique_ptr owns the theme.
    if (!themeObject) themeObject = std::make_unique<Theme>(nullptr);
    return *themeObject;
}

ViewHost& QmlViewTest::host() {
    // theme() makes the theme first if no earlier call did.
    if (!viewHost) viewHost = std::make_unique<ViewHost>(theme());
    return *viewHost;
}

QQuickItem* QmlViewTest::load(const QString& qml, QSizeF size,
                              const QVariantMap& initialProperties) {
    const ViewHost::Loaded loaded = host().load(qml, size, initialProperties);
    // ADD_FAILURE does not stop the test, so the caller gets null and has to check it.
    if (loaded.item == nullptr) {
        ADD_FAILURE() << "The view could not be made:\n" << loaded.errors.toStdString();
        return nullptr;
    }
    // Messages are checked here, so a warning raised while loading is reported with this load.
    EXPECT_TRUE(host().showActive()) << "The window did not become active";
    expectNoMessages();
    return loaded.item;
}

void QmlViewTest::click(QPointF at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    // toPoint rounds to whole pixels: (24.6, 10.4) is sent as (25, 10).
    QTest::mouseClick(&window(), button, modifiers, at.toPoint());
}

void QmlViewTest::doubleClick(QPointF at) {
    QTest::mouseDClick(&window(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
}

void QmlViewTest::press(QPointF at, Qt::MouseButton button) {
    QTest::mousePress(&window(), button, Qt::NoModifier, at.toPoint());
}

void QmlViewTest::move(QPointF to) {
    QTest::mouseMove(&window(), to.toPoint());
}

void QmlViewTest::release(QPointF at, Qt::MouseButton button) {
    QTest::mouseRelease(&window(), button, Qt::NoModifier, at.toPoint());
}

void QmlViewTest::key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(&window(), key, modifiers);
}

void QmlViewTest::type(const QString& text) {
    for (const QChar c : text) {
        // Printable ASCII, 0x20 to 0x7E, goes through keyClick, which finds a key for it; anything
        // else, such as 'é', takes the other branch.
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
            QTest::keyClick(&window(), static_cast<char>(c.unicode()));
        } else {
            // A character without a key of its own arrives as text alone.
            QTest::simulateEvent(&window(), true, Qt::Key_unknown, Qt::NoModifier, c, false);
            QTest::simulateEvent(&window(), false, Qt::Key_unknown, Qt::NoModifier, c, false);
        }
    }
}

QColor QmlViewTest::pixel(QPointF at) {
    const QImage image = grab();
    // The image may have more pixels than the window has units: with a ratio of 2, the point (24,
    // 24) reads pixel (48, 48).
    const QPointF scaled = at * image.devicePixelRatio();
    return image.pixelColor(scaled.toPoint());
}

void QmlViewTest::expectNoMessages() {
    // take() empties the catcher, so a message fails the test once, not again in TearDown.
    const QStringList said = messages.take();
    if (!said.isEmpty())
        ADD_FAILURE() << "Qt said while the view lived:\n" << said.join('\n').toStdString();
}

} // namespace vemo::test
