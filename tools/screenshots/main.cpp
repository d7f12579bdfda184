// Renders every registered view offscreen at zoom 100 %, once in the light theme ("White") and
// once in the dark one ("Vemo 4+"), to <name>-light.png and <name>-dark.png.
//
//   vemo-screenshots <folder> [name ...]   the pictures of every view, or of the named ones
//   vemo-screenshots --verify              renders into a temporary folder and checks that each
//                                          picture exists, has its view's size and is not one
//                                          flat colour
//
// A view that cannot be made, or any warning while views are shown, makes it fail.

#include "VemoLibrary/quick/UserInterfaceProcess.h"
#include "VemoLibrary/quick/ViewHost.h"
#include "VemoLibrary/settings/SettingsStore.h"
#include "VemoLibrary/theme/Theme.h"
#include "VemoLibrary/theme/ViewEnvironment.h"
#include "tools/screenshots/ScreenshotContext.h"
#include "tools/screenshots/ScreenshotRegistry.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <atomic>
#include <cstdio>

namespace vemo::screenshots {

namespace {

std::atomic<int> warningCount{0};
QtMessageHandler defaultHandler = nullptr;

void countWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if ((type == QtWarningMsg || type == QtCriticalMsg) && !ViewHost::isHeadlessNoise(message))
        ++warningCount;
    if (defaultHandler != nullptr) defaultHandler(type, context, message);
}

struct Scheme {
    ThemeColors theme;
    const char* suffix;
};
constexpr Scheme schemes[] = {{ThemeColors::white, "light"}, {ThemeColors::vemo4, "dark"}};

QString pictureName(const ScreenshotEntry& entry, const Scheme& scheme) {
    return entry.name + u'-' + QLatin1String(scheme.suffix) + QStringLiteral(".png");
}

/// Takes the entry's two pictures into the folder; false when the view could not be made or
/// a picture not written.
bool render(const ScreenshotEntry& entry, const QDir& folder) {
    bool written = true;
    for (const Scheme& scheme : schemes) {
        // A store of its own per picture: nothing of the user's is read or written.
        QTemporaryDir storeFolder;
        SettingsStore::setSharedForTesting(
            std::make_shared<SettingsStore>(storeFolder.filePath(QStringLiteral("settings.json"))));
        Theme theme(nullptr);
        theme.setSelectedTheme(scheme.theme);
        theme.applySelectedTheme();
        theme.setSelectedZoom(ScreenZoom::zoom100);
        theme.updateLayoutMetrics();

        ScreenshotContext context(theme);
        ViewHost host(theme);
        const QVariantMap properties = entry.setup ? entry.setup(context) : QVariantMap();
        context.fillEnvironment(host.environment());
        const ViewHost::Loaded loaded = host.load(
            entry.qml, entry.size, properties, QUrl(QStringLiteral("qrc:/screenshots/view.qml")));
        if (loaded.item == nullptr) {
            std::fprintf(stderr, "%s: the view could not be made:\n%s\n", qPrintable(entry.name),
                         qPrintable(loaded.errors));
            return false;
        }
        host.showActive();
        const QImage picture = host.grab();
        const QString file = folder.filePath(pictureName(entry, scheme));
        if (!picture.save(file)) {
            std::fprintf(stderr, "%s: could not write %s\n", qPrintable(entry.name),
                         qPrintable(file));
            written = false;
        }
    }
    return written;
}

/// Whether a picture is there, at its view's size, and shows more than one colour.
bool verify(const ScreenshotEntry& entry, const QDir& folder) {
    bool good = true;
    for (const Scheme& scheme : schemes) {
        const QString file = folder.filePath(pictureName(entry, scheme));
        const QImage picture(file);
        const auto fail = [&](const char* why) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(file), why);
            good = false;
        };
        if (picture.isNull()) {
            fail("missing or unreadable");
            continue;
        }
        if (picture.size() != entry.size) fail("not at its view's size");
        const QRgb first = picture.pixel(0, 0);
        bool flat = true;
        for (int y = 0; y < picture.height() && flat; ++y)
            for (int x = 0; x < picture.width() && flat; ++x) flat = picture.pixel(x, y) == first;
        if (flat) fail("one flat colour");
    }
    return good;
}

int run(const QStringList& arguments) {
    const bool verifying = arguments.value(0) == QLatin1String("--verify");
    if (arguments.isEmpty() || (verifying && arguments.size() > 1)) {
        std::fprintf(stderr, "usage: vemo-screenshots <folder> [name ...] | --verify\n");
        return 2;
    }
    QTemporaryDir temporary;
    QDir folder(verifying ? temporary.path() : arguments.value(0));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make the folder %s\n", qPrintable(folder.path()));
        return 1;
    }
    const QStringList names = verifying ? QStringList() : arguments.mid(1);

    std::vector<ScreenshotEntry> entries = allScreenshots();
    int failures = 0;
    int taken = 0;
    for (const ScreenshotEntry& entry : entries) {
        if (!names.isEmpty() && !names.contains(entry.name)) continue;
        if (!render(entry, folder) || (verifying && !verify(entry, folder))) ++failures;
        ++taken;
    }
    if (!names.isEmpty() && taken != names.size()) {
        std::fprintf(stderr, "some named views are not registered\n");
        ++failures;
    }
    if (warningCount > 0) {
        std::fprintf(stderr, "%d warnings while the views were shown\n", warningCount.load());
        ++failures;
    }
    std::printf("%d views, %d failed, pictures in %s\n", taken, failures,
                qPrintable(folder.path()));
    return failures == 0 ? 0 : 1;
}

} // namespace

} // namespace vemo::screenshots

int main(int argc, char** argv) {
    // Headless and with the software renderer: the same pixels on every machine.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    vemo::screenshots::defaultHandler = qInstallMessageHandler(&vemo::screenshots::countWarnings);
    vemo::prepareUserInterfaceProcess();
    return vemo::screenshots::run(app.arguments().mid(1));
}
