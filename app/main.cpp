// The standalone application: the unit hosted in-process, playing MIDI from every source through
// the audio output, in a window with the application's menus. Without a display it runs on the
// offscreen platform, so a headless machine still plays and keeps its state. SIGTERM and Ctrl+C
// quit the normal way, saving the state.

#include "VemoLibrary/quick/UserInterfaceProcess.h"
#include "VemoLibrary/quick/ViewHost.h"
#include "app/ApplicationOptions.h"
#include "app/TerminationSignals.h"
#include "app/VemoApp.h"

#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(Vemo_AppPlugin)

namespace {

QtMessageHandler defaultHandler = nullptr;

/// Leaves out the offscreen platform's notes that say nothing about the application.
void filterHeadlessNoise(QtMsgType type, const QMessageLogContext& context,
                         const QString& message) {
    if (vemo::ViewHost::isHeadlessNoise(message)) return;
    if (defaultHandler != nullptr) defaultHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv) {
    vemo::prepareUserInterfaceBeforeApplication();
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!vemo::ApplicationOptions::hasDisplay(environment)) {
        std::fprintf(stderr, "%s\n", vemo::ApplicationOptions::noDisplayMessage);
        std::fflush(stderr);
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    defaultHandler = qInstallMessageHandler(&filterHeadlessNoise);

    QGuiApplication application(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Tovrin"));
    QGuiApplication::setApplicationName(QStringLiteral("Vemo"));
    // Without a screen nothing is drawn for anyone: the software renderer needs no GPU.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    vemo::prepareUserInterfaceProcess();

    vemo::TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &vemo::TerminationSignals::received, &application,
                     &QCoreApplication::quit);

    const vemo::ApplicationOptions options =
        vemo::ApplicationOptions::parse(QGuiApplication::arguments(), environment);
    vemo::VemoApp app(options, vemo::VemoViewControllerWrapper::options(options));
    app.show();
    return QGuiApplication::exec();
}
