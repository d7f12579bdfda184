#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace vemo {

/// The track of a gain reduction meter: a capsule 0.5 u thick, cut by thin delimiter lines into
/// equal parts, with a bar half as thick along its middle that grows with the reading from the
/// left end (horizontal) or the top end (vertical). One fill for the track, one stroke for all
/// lines and one fill for the bar; the reading is drawn as it comes, unclamped.
class GainReductionMeterTrack : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool isVertical READ isVertical WRITE setVertical NOTIFY shapeChanged)
    /// Along the track, points.
    Q_PROPERTY(double length READ length WRITE setLength NOTIFY shapeChanged)
    Q_PROPERTY(double unitLength READ unitLength WRITE setUnitLength NOTIFY shapeChanged)
    Q_PROPERTY(int delimiterCount READ delimiterCount WRITE setDelimiterCount NOTIFY shapeChanged)
    /// The fraction of the length the bar covers.
    Q_PROPERTY(double reading READ reading WRITE setReading NOTIFY readingChanged)
    Q_PROPERTY(QColor trackColor READ trackColor WRITE setTrackColor NOTIFY colorsChanged)
    Q_PROPERTY(
        QColor delimiterColor READ delimiterColor WRITE setDelimiterColor NOTIFY colorsChanged)
    Q_PROPERTY(
        double delimiterWidth READ delimiterWidth WRITE setDelimiterWidth NOTIFY colorsChanged)
    Q_PROPERTY(QColor barColor READ barColor WRITE setBarColor NOTIFY colorsChanged)

public:
    explicit GainReductionMeterTrack(QQuickItem* parent = nullptr);

    bool isVertical() const { return vertical; }
    void setVertical(bool isVertical);
    double length() const { return trackLength; }
    void setLength(double length);
    double unitLength() const { return u; }
    void setUnitLength(double unitLength);
    int delimiterCount() const { return delimiters; }
    void setDelimiterCount(int count);
    double reading() const { return value; }
    void setReading(double reading);
    const QColor& trackColor() const { return track; }
    void setTrackColor(const QColor& color);
    const QColor& delimiterColor() const { return delimiter; }
    void setDelimiterColor(const QColor& color);
    double delimiterWidth() const { return delimiterLineWidth; }
    void setDelimiterWidth(double width);
    const QColor& barColor() const { return bar; }
    void setBarColor(const QColor& color);

    /// The track's rectangle in the item, and the bar's for the current reading (empty when
    /// the reading gives no bar).
    QRectF trackRect() const;
    QRectF barRect() const;
    /// Where the delimiter lines cross the track, from its start.
    std::vector<double> delimiterOffsets() const;

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void shapeChanged();
    void readingChanged();
    void colorsChanged();

private:
    void resize();

    bool vertical = false;
    double trackLength = 0.0;
    double u = 16.0;
    int delimiters = 0;
    double value = 0.0;
    QColor track;
    QColor delimiter;
    double delimiterLineWidth = 1.0;
    QColor bar;
};

} // namespace vemo
