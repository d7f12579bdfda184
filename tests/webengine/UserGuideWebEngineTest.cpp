// The user guide in a web engine (builds with VEMO_WITH_WEBENGINE only): the guide loads, the
// controller restores the reading position and follows the page's scrolling, and nothing warns.
// Skipped when the engine cannot start here (no GPU-less rendering, a sandbox refused as root).

#include "VemoLibrary/quick/UserInterfaceProcess.h"
#include "VemoLibrary/quick/ViewHost.h"
#include "VemoLibrary/screens/UserGuideController.h"
#include "VemoLibrary/theme/Theme.h"
#include "VemoLibrary/theme/UrlOpener.h"
#include "tests/qml/support/MessageCatcher.h"
#include "tests/settings/TemporarySettings.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace vemo::test {
namespace {

TEST(UserGuideWebEngine, LoadsTheGuideAndRestoresThePosition) {
    if (!UserGuideController::isWebEngineAvailable()) GTEST_SKIP() << "no web engine";
    TemporarySettings settings;
    MessageCatcher messages;
    UserGuideController::widthSetting().setWrappedValue(720.0);
    UserGuideController::yOffsetSetting().setWrappedValue(400.0);

    Theme theme(nullptr);
    ViewHost host(theme);
    const ViewHost::Loaded loaded =
        host.load(QStringLiteral("import Vemo.Screens\nUserGuideView {}"), QSizeF(720, 600));
    ASSERT_NE(loaded.item, nullptr) << loaded.errors.toStdString();
    host.showActive();
    auto* controller = loaded.item->findChild<UserGuideController*>();
    ASSERT_NE(controller, nullptr);
    QQuickItem* view = loaded.item->findChild<QQuickItem*>(QStringLiteral("userGuideWebView"));
    ASSERT_NE(view, nullptr) << "the guide is not in a web page";

    if (!QTest::qWaitFor([controller] { return controller->isTrackingScroll(); }, 30000))
        GTEST_SKIP() << "the web engine did not load the guide here";
    EXPECT_EQ(UserGuideController::yOffsetSetting().wrappedValue(), 400.0);
    EXPECT_TRUE(QTest::qWaitFor([controller] { return !controller->title().isEmpty(); }, 10000))
        << "the restored position names the guide";

    // A web link is refused in the page.
    QList<QUrl> opened;
    UrlOpener recorder(nullptr, [&opened](const QUrl& url) {
        opened.append(url);
        return true;
    });
    controller->setUrlOpener(&recorder);
    QMetaObject::invokeMethod(
        view, "runJavaScript",
        Q_ARG(QString, QStringLiteral("window.location.href = 'https://example.com/';")));
    EXPECT_TRUE(QTest::qWaitFor([&opened] { return !opened.isEmpty(); }, 10000));
    EXPECT_EQ(view->property("url").toUrl().adjusted(QUrl::RemoveFragment),
              UserGuideController::shippedGuideUrl());
    host.clear();
    // The web engine's own lines: its QML module registers value types Qt itself warns about,
    // and a machine without a GPU has no graphics backend for it.
    QStringList warnings = messages.take();
    warnings.removeIf([](const QString& message) {
        return message.contains(
                   QLatin1String("is neither a QObject, nor default- and copy-constructible")) ||
               message.contains(QLatin1String("No suitable graphics backend found"));
    });
    EXPECT_EQ(warnings, QStringList()) << "no warning while the guide was shown";
}

} // namespace
} // namespace vemo::test

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    vemo::prepareUserInterfaceBeforeApplication();
    QGuiApplication application(argc, argv);
    vemo::prepareUserInterfaceProcess();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
