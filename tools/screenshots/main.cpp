// Renders every registered view offscreen, once in the light theme ("White") and once in the
// dark one ("Vemo 4+"), to <name>-light.png and <name>-dark.png (at another zoom than 100 %,
// <name>-light-125.png ...).
//
//   vemo-screenshots <folder> [name ...]   the pictures of every view, or of the named ones
//   vemo-screenshots --zoom[=75,125,150] <folder> [name ...]
//                                          the same at those zoom levels (all three when none
//                                          is named), each picture the view's size times the
//                                          zoom
//   vemo-screenshots --verify              renders into a temporary folder and checks that each
//                                          picture exists, has its view's size and is not one
//                                          flat colour
//   vemo-screenshots --help                this text
//
// Before each picture the scene settles: queued work is done and every transition has ended
// (animations run on a clock of the tool's own, stepped ahead until none is left running).
// A view that cannot be made, or any warning while views are shown, makes it fail.

#include "VemoLibrary/quick/UserInterfaceProcess.h"
#include "VemoLibrary/quick/ViewHost.h"
#include "VemoLibrary/settings/SettingsStore.h"
#include "VemoLibrary/theme/Theme.h"
#include "VemoLibrary/theme/ViewEnvironment.h"
#include "tools/screenshots/ScreenshotContext.h"
#include "tools/screenshots/ScreenshotRegistry.h"

#include <QAbstractAnimation>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <atomic>
#include <cstdio>
#include <optional>
#include <vector>

namespace vemo::screenshots {

namespace {

std::atomic<int> warningCount{0};
QtMessageHandler defaultHandler = nullptr;

void countWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if ((type == QtWarningMsg || type == QtCriticalMsg) && !ViewHost::isHeadlessNoise(message))
        ++warningCount;
    if (defaultHandler != nullptr) defaultHandler(type, context, message);
}

const char* const usage =
    "usage: vemo-screenshots [--zoom[=75,125,150]] <folder> [name ...]\n"
    "       vemo-screenshots --verify\n"
    "       vemo-screenshots --help\n"
    "Renders every view (or the named ones) offscreen in the light and the dark theme to\n"
    "<folder>/<name>-light.png and <name>-dark.png; --zoom renders at those zoom levels\n"
    "instead of 100 % (<name>-light-125.png ...), all three when none is named. --verify\n"
    "renders every view into a temporary folder and checks the pictures.\n";

struct Scheme {
    ThemeColors theme;
    const char* suffix;
};
constexpr Scheme schemes[] = {{ThemeColors::white, "light"}, {ThemeColors::vemo4, "dark"}};

QString pictureName(const ScreenshotEntry& entry, const Scheme& scheme, ScreenZoom zoom) {
    QString name = entry.name + u'-' + QLatin1String(scheme.suffix);
    if (zoom != ScreenZoom::zoom100) name += u'-' + QString::number(rawValue(zoom));
    return name + QStringLiteral(".png");
}

/// The size of an entry's picture at a zoom level: its view's size (given at 100 %) scaled.
QSize pictureSize(const ScreenshotEntry& entry, ScreenZoom zoom) {
    return ScreenshotContext::scaled(entry.size, rawValue(zoom) / 100.0);
}

/// The clock of every animation while pictures are taken: it stands still but when a picture
/// settles, and then jumps far enough to end any transition in one step.
class SteppedAnimationDriver : public QAnimationDriver {
public:
    qint64 elapsed() const override { return now; }
    void step() {
        now += stepMilliseconds;
        advance();
    }

private:
    /// Longer than any transition of the interface.
    static constexpr qint64 stepMilliseconds = 5000;
    qint64 now = 0;
};

/// Lets the scene settle before a picture: queued calls (parameter observers, a list's
/// rebuild, deferred deletions) are made, each frame is laid out and drawn, and the animation
/// clock steps on until no animation runs. A view that animates for ever (a breathing dot, a
/// view pulling its data every frame) is given a few frames.
void settle(ViewHost& host, SteppedAnimationDriver& driver) {
    constexpr int quietRoundsWanted = 2;
    constexpr int maximumRounds = 12;
    int quietRounds = 0;
    for (int round = 0; round < maximumRounds && quietRounds < quietRoundsWanted; ++round) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        host.grab();
        quietRounds = driver.isRunning() ? 0 : quietRounds + 1;
        driver.step();
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

/// Takes the entry's two pictures at a zoom level into the folder; false when the view could
/// not be made or a picture not written.
bool render(const ScreenshotEntry& entry, const QDir& folder, ScreenZoom zoom,
            SteppedAnimationDriver& driver) {
    bool written = true;
    for (const Scheme& scheme : schemes) {
        // A store of its own per picture: nothing of the user's is read or written.
        QTemporaryDir storeFolder;
        SettingsStore::setSharedForTesting(
            std::make_shared<SettingsStore>(storeFolder.filePath(QStringLiteral("settings.json"))));
        Theme theme(nullptr);
        theme.setSelectedTheme(scheme.theme);
        theme.applySelectedTheme();
        theme.setSelectedZoom(zoom);
        theme.updateLayoutMetrics();

        ScreenshotContext context(theme);
        ViewHost host(theme);
        const QVariantMap properties = entry.setup ? entry.setup(context) : QVariantMap();
        context.fillEnvironment(host.environment());
        const ViewHost::Loaded loaded =
            host.load(entry.qml, pictureSize(entry, zoom), properties,
                      QUrl(QStringLiteral("qrc:/screenshots/view.qml")));
        if (loaded.item == nullptr) {
            std::fprintf(stderr, "%s: the view could not be made:\n%s\n", qPrintable(entry.name),
                         qPrintable(loaded.errors));
            return false;
        }
        host.showActive();
        settle(host, driver);
        const QImage picture = host.grab();
        const QString file = folder.filePath(pictureName(entry, scheme, zoom));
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
        const QString file = folder.filePath(pictureName(entry, scheme, ScreenZoom::zoom100));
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

/// The zoom levels of a --zoom option: "--zoom" alone is every level but 100 %.
std::optional<std::vector<ScreenZoom>> zoomOption(const QString& argument) {
    if (argument == QLatin1String("--zoom"))
        return std::vector<ScreenZoom>{ScreenZoom::zoom75, ScreenZoom::zoom125,
                                       ScreenZoom::zoom150};
    const QString prefix = QStringLiteral("--zoom=");
    if (!argument.startsWith(prefix)) return std::nullopt;
    std::vector<ScreenZoom> zooms;
    for (const QString& item : argument.mid(prefix.size()).split(u',')) {
        bool isNumber = false;
        const int percent = item.trimmed().toInt(&isNumber);
        const std::optional<ScreenZoom> zoom = isNumber ? screenZoom(percent) : std::nullopt;
        if (!zoom) return std::nullopt;
        zooms.push_back(*zoom);
    }
    return zooms;
}

int run(QStringList arguments) {
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        std::fputs(usage, stdout);
        return 0;
    }
    std::vector<ScreenZoom> zooms{ScreenZoom::zoom100};
    if (!arguments.isEmpty() && arguments.first().startsWith(QLatin1String("--zoom"))) {
        const auto chosen = zoomOption(arguments.first());
        if (!chosen) {
            std::fprintf(stderr, "%s: not a zoom level (75, 100, 125, 150)\n%s",
                         qPrintable(arguments.first()), usage);
            return 2;
        }
        zooms = *chosen;
        arguments.removeFirst();
    }
    const bool verifying = arguments.value(0) == QLatin1String("--verify");
    // Anything else that looks like an option is a mistake, never the name of a folder.
    const bool unknownOption = !verifying && arguments.value(0).startsWith(u'-');
    const bool atOneHundred = zooms.size() == 1 && zooms.front() == ScreenZoom::zoom100;
    if (arguments.isEmpty() || unknownOption ||
        (verifying && (arguments.size() > 1 || !atOneHundred))) {
        std::fputs(usage, stderr);
        return 2;
    }
    QTemporaryDir temporary;
    QDir folder(verifying ? temporary.path() : arguments.value(0));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make the folder %s\n", qPrintable(folder.path()));
        return 1;
    }
    const QStringList names = verifying ? QStringList() : arguments.mid(1);

    SteppedAnimationDriver driver;
    driver.install();
    std::vector<ScreenshotEntry> entries = allScreenshots();
    int failures = 0;
    int taken = 0;
    for (const ScreenshotEntry& entry : entries) {
        if (!names.isEmpty() && !names.contains(entry.name)) continue;
        for (const ScreenZoom zoom : zooms)
            if (!render(entry, folder, zoom, driver) || (verifying && !verify(entry, folder)))
                ++failures;
        ++taken;
    }
    driver.uninstall();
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
