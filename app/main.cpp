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
#include <optional>

Q_IMPORT_QML_PLUGIN(Vemo_AppPlugin)

namespace {

QtMessageHandler defaultHandler = nullptr;

/// Leaves out the offscreen platform's notes that say nothing about the application.
void filterHeadlessNoise(QtMsgType type, const QMessageLogContext& context,
                         const QString& message) {
    if (vemo::ViewHost::isHeadlessNoise(message)) return;
    if (defaultHandler != nullptr) defaultHandler(type, context, message);
}

/// Prints the help or the error the options hold; the program's exit status then, or nothing
/// when it goes on.
std::optional<int> answerHelpOrError(const vemo::ApplicationOptions& options) {
    if (options.helpRequested) {
        std::fputs(vemo::ApplicationOptions::usage, stdout);
        return 0;
    }
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "vemo: %s\n%s", qPrintable(options.error),
                     vemo::ApplicationOptions::usage);
        return 2;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Help and errors need neither a display nor the application: a display that cannot be
    // reached would end the program in Qt's abort before it said what was wrong.
    QStringList given;
    for (int i = 0; i < argc; ++i) given.append(QString::fromLocal8Bit(argv[i]));
    if (const auto status =
            answerHelpOrError(vemo::ApplicationOptions::parseBeforeApplication(given, environment)))
        return *status;

    vemo::prepareUserInterfaceBeforeApplication();
    const bool hasDisplay = vemo::ApplicationOptions::hasDisplay(environment);
    if (!hasDisplay) qputenv("QT_QPA_PLATFORM", "offscreen");
    defaultHandler = qInstallMessageHandler(&filterHeadlessNoise);

    QGuiApplication application(argc, argv);
    // Qt took its own options out of the arguments as it made the application: what is left
    // must all be the application's. The first reading passed over some that Qt may not take.
    const vemo::ApplicationOptions options =
        vemo::ApplicationOptions::parse(QGuiApplication::arguments(), environment);
    if (const auto status = answerHelpOrError(options)) return *status;
    for (const QString& warning : options.warnings)
        std::fprintf(stderr, "vemo: %s\n", qPrintable(warning));
    if (!hasDisplay) {
        std::fprintf(stderr, "%s\n", vemo::ApplicationOptions::noDisplayMessage);
        std::fflush(stderr);
    }

    QGuiApplication::setOrganizationName(QStringLiteral("Tovrin"));
    QGuiApplication::setApplicationName(QStringLiteral("Vemo"));
    // Without a screen nothing is drawn for anyone: the software renderer needs no GPU.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    vemo::prepareUserInterfaceProcess();

    vemo::TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &vemo::TerminationSignals::received, &application,
                     &QCoreApplication::quit);

    vemo::VemoApp app(options, vemo::VemoViewControllerWrapper::options(options));
    app.show();
    return QGuiApplication::exec();
}
