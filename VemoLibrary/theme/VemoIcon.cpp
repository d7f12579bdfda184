/*
 * Draws one named symbol from the SVG resources in a single colour. A name is resolved to a
 * resource path when it is set and again at component completion. A missing symbol is warned about
 * only once the component is complete. paint() renders the SVG scaled and centred into an
 * offscreen layer at device resolution, tints the layer, then draws it over the item.
 */
#include "VemoLibrary/theme/VemoIcon.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QQmlInfo>
#include <QQuickWindow>
#include <QSvgRenderer>

#include <cmath>

namespace vemo {

VemoIcon::VemoIcon(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

QString VemoIcon::resourcePath(const QString& name) {
    // A symbol name is dotted words ("doc.on.doc", "1.circle.fill"): nothing that could leave
    // the icon folder.
    if (name.isEmpty() || name.contains(u'/')) return {};
    const QString file =
        QStringLiteral(":/qt/qml/Vemo/Theme/icons/") + name + QStringLiteral(".svg");
    return QFileInfo::exists(file) ? file : QString();
}

void VemoIcon::setName(const QString& name) {
    if (name == symbolName) return;
    symbolName = name;
    // Resolved before nameChanged, so isAvailable already reports the new path.
    lookUp();
    Q_EMIT nameChanged();
    update();
}

void VemoIcon::setColor(const QColor& color) {
    if (color == symbolColor) return;
    symbolColor = color;
    Q_EMIT colorChanged();
    update();
}

void VemoIcon::componentComplete() {
    QQuickPaintedItem::componentComplete();
    // Resolved again because names set during construction skipped the warning.
    lookUp();
}

void VemoIcon::lookUp() {
    path = resourcePath(symbolName);
    if (path.isEmpty() && !symbolName.isEmpty() && isComponentComplete())
        qmlWarning(this) << "The symbol set has no symbol named \"" << symbolName << "\"";
}

void VemoIcon::paint(QPainter* painter) {
    // Nothing to draw without a symbol or with an empty item.
    if (path.isEmpty() || width() <= 0 || height() <= 0) return;
    QSvgRenderer renderer(path);
    if (!renderer.isValid()) return;

    // The symbol keeps its proportions and sits centred.
    const QSizeF viewBox = renderer.viewBoxF().size();
    // For example, a 24×12 viewBox in a 48×48 item gives scale 2, a 48×24 symbol and a target at y
    // 12.
    const double scale = std::min(width() / viewBox.width(), height() / viewBox.height());
    const QSizeF size = viewBox * scale;
    const QRectF target((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(),
                        size.height());

    // Drawn once in black into a layer at the texture's resolution, then tinted.
    const double ratio = window() != nullptr ? window()->effectiveDevicePixelRatio() : 1.0;
    QImage layer(QSize(static_cast<int>(std::ceil(width() * ratio)),
                       static_cast<int>(std::ceil(height() * ratio))),
                 QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    {
        QPainter layerPainter(&layer);
        layerPainter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&layerPainter, target);
        // SourceIn keeps the symbol's coverage and replaces its colour with symbolColor, including
        // antialiased edges.
        layerPainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        layerPainter.fillRect(QRectF(0, 0, width(), height()), symbolColor);
    }
    // The layer painter has finished by now, since its scope ended above.
    painter->drawImage(QRectF(0, 0, width(), height()), layer);
}

} // namespace vemo
