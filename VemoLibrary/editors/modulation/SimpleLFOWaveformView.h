#pragma once

#include <QColor>
#include <QQuickPaintedItem>

namespace vemo {

/// Draws the icon of the Simple LFO waveform at `index` (SimpleLFOWaveformIcon) over the item:
/// the dashed baseline and one period of the shape, inset by a thin line on each side and a
/// quarter unit on the left of the wave. Nothing at all for an index outside the list.
class SimpleLFOWaveformView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY indexChanged)
    Q_PROPERTY(double unitLength READ unitLength WRITE setUnitLength NOTIFY styleChanged)
    Q_PROPERTY(QColor baselineColor READ baselineColor WRITE setBaselineColor NOTIFY styleChanged)
    Q_PROPERTY(QColor waveColor READ waveColor WRITE setWaveColor NOTIFY styleChanged)

public:
    explicit SimpleLFOWaveformView(QQuickItem* parent = nullptr);

    int index() const { return waveformIndex; }
    void setIndex(int index);
    double unitLength() const { return unit; }
    void setUnitLength(double unitLength);
    QColor baselineColor() const { return baseline; }
    void setBaselineColor(const QColor& color);
    QColor waveColor() const { return wave; }
    void setWaveColor(const QColor& color);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void indexChanged();
    void styleChanged();

private:
    int waveformIndex = 0;
    double unit = 16;
    QColor baseline;
    QColor wave;
};

} // namespace vemo
