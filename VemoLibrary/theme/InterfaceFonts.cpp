#include "VemoLibrary/theme/InterfaceFonts.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

#include <mutex>

namespace vemo::InterfaceFonts {

namespace {

/// The resolution Qt turns a point size into pixels with when a text has no paint device of
/// its own, as every text of a Qt Quick scene: 96 when forced, else the primary screen's
/// logical resolution rounded, else 100.
double fontResolution() {
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi)) return 96.0;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return static_cast<double>(qRound(screen->logicalDotsPerInchY()));
    return 100.0;
}

} // namespace

void registerBundledFonts() {
    static std::once_flag registered;
    std::call_once(registered, [] {
        QDirIterator faces(QStringLiteral(":/vemo/fonts"), QDir::Files);
        while (faces.hasNext())
            if (QFontDatabase::addApplicationFont(faces.next()) < 0)
                qWarning("The bundled font %s could not be loaded", qPrintable(faces.filePath()));
    });
}

QFont font(double pixels, QFont::Weight weight, bool monospaced) {
    QFont result(monospaced ? monospacedFamily : family);
    // QFont takes whole pixels only, so the size goes in as the points that make those pixels.
    result.setPointSizeF(pixels * 72.0 / fontResolution());
    result.setWeight(weight);
    if (monospaced) result.setStyleHint(QFont::Monospace);
    return result;
}

double pixelSize(const QFont& font) {
    if (font.pixelSize() > 0) return font.pixelSize();
    return font.pointSizeF() * fontResolution() / 72.0;
}

} // namespace vemo::InterfaceFonts
