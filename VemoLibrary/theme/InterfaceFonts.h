#pragma once

#include <QFont>
#include <QString>

namespace vemo::InterfaceFonts {

/// The family of every text: its default digits all have one width, so numbers that change
/// do not make their labels move.
inline const QString family = QStringLiteral("Lato");
/// The fixed-width family (console texts).
inline const QString monospacedFamily = QStringLiteral("Noto Sans Mono");

/// Makes the bundled faces of both families known to the process; once, before the first
/// window. Later calls do nothing.
void registerBundledFonts();

/// A font of the given size in device-independent pixels (the design's points) and weight,
/// in the proportional or the fixed-width family.
QFont font(double pixels, QFont::Weight weight = QFont::Normal, bool monospaced = false);

/// The size of a font made by font(), in device-independent pixels.
double pixelSize(const QFont& font);

} // namespace vemo::InterfaceFonts
