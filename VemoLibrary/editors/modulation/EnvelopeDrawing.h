#pragma once

#include "VemoLibrary/editors/modulation/EnvelopeControl.h"

#include <QColor>
#include <QPointer>
#include <QQuickPaintedItem>

namespace vemo {

/// Draws an EnvelopeControl over the item, back to front: the rounded background, the band of
/// the selected segment with its dashed end line, the three segments, the sustain line and the
/// four breakpoint handles. A segment takes the touched colour while its slope is dragged, a
/// handle (the start point with the last breakpoint) while its breakpoint is; the dashed line
/// takes the selected handle's colour. Repaints whenever the control changes.
class EnvelopeDrawing : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(vemo::EnvelopeControl* control READ control WRITE setControl NOTIFY controlChanged)
    Q_PROPERTY(
        QColor backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor bandColor READ bandColor WRITE setBandColor NOTIFY colorsChanged)
    Q_PROPERTY(
        QColor foregroundColor READ foregroundColor WRITE setForegroundColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor touchedColor READ touchedColor WRITE setTouchedColor NOTIFY colorsChanged)

public:
    explicit EnvelopeDrawing(QQuickItem* parent = nullptr);

    EnvelopeControl* control() const { return envelope; }
    void setControl(EnvelopeControl* control);
    QColor backgroundColor() const { return background; }
    void setBackgroundColor(const QColor& color);
    QColor bandColor() const { return band; }
    void setBandColor(const QColor& color);
    QColor foregroundColor() const { return foreground; }
    void setForegroundColor(const QColor& color);
    QColor touchedColor() const { return touched; }
    void setTouchedColor(const QColor& color);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void controlChanged();
    void colorsChanged();

private:
    void setColor(QColor& field, const QColor& color);

    QPointer<EnvelopeControl> envelope;
    QColor background;
    QColor band;
    QColor foreground;
    QColor touched;
};

} // namespace vemo
