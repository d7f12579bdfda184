/*
 * Paints a gain reduction meter's track, delimiter lines and reading bar, and keeps the item's
 * implicit size in step with its shape. Shape setters emit shapeChanged, which resizes and
 * repaints; reading and colour setters repaint directly. paint() draws the track capsule, then the
 * lines, then the bar, so the bar covers the lines it crosses.
 */
#include "VemoLibrary/controls/GainReductionMeterTrack.h"

#include "VemoLibrary/controls/GainReductionMeterDelimiters.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace vemo {

GainReductionMeterTrack::GainReductionMeterTrack(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    // Only later changes go through the signal, so the constructor sizes the item for its defaults
    // itself.
    connect(this, &GainReductionMeterTrack::shapeChanged, this, &GainReductionMeterTrack::resize);
    resize();
}

void GainReductionMeterTrack::resize() {
    // The track is 0.5 u thick across, 8 points with the default u of 16.
    const double thickness = 0.5 * u;
    setImplicitSize(vertical ? thickness : trackLength, vertical ? trackLength : thickness);
    update();
}

void GainReductionMeterTrack::setVertical(bool isVertical) {
    if (isVertical == vertical) return;
    vertical = isVertical;
    Q_EMIT shapeChanged();
}

void GainReductionMeterTrack::setLength(double length) {
    if (length == trackLength || !std::isfinite(length)) return;
    trackLength = length;
    Q_EMIT shapeChanged();
}

void GainReductionMeterTrack::setUnitLength(double unitLength) {
    if (unitLength == u || !std::isfinite(unitLength)) return;
    u = unitLength;
    Q_EMIT shapeChanged();
}

void GainReductionMeterTrack::setDelimiterCount(int count) {
    if (count == delimiters) return;
    delimiters = count;
    Q_EMIT shapeChanged();
}

void GainReductionMeterTrack::setReading(double reading) {
    if (reading == value) return;
    value = reading;
    Q_EMIT readingChanged();
    update();
}

void GainReductionMeterTrack::setTrackColor(const QColor& color) {
    if (color == track) return;
    track = color;
    Q_EMIT colorsChanged();
    update();
}

void GainReductionMeterTrack::setDelimiterColor(const QColor& color) {
    if (color == delimiter) return;
    delimiter = color;
    Q_EMIT colorsChanged();
    update();
}

void GainReductionMeterTrack::setDelimiterWidth(double width) {
    if (width == delimiterLineWidth) return;
    delimiterLineWidth = width;
    Q_EMIT colorsChanged();
    update();
}

void GainReductionMeterTrack::setBarColor(const QColor& color) {
    if (color == bar) return;
    bar = color;
    Q_EMIT colorsChanged();
    update();
}

QRectF GainReductionMeterTrack::trackRect() const {
    const double thickness = 0.5 * u;
    return vertical ? QRectF(0, 0, thickness, trackLength) : QRectF(0, 0, trackLength, thickness);
}

QRectF GainReductionMeterTrack::barRect() const {
    // A length of 200 and a reading of 0.3 give a bar 60 points long.
    const double extent = trackLength * value;
    // A reading that gives no extent along the track (none, below zero, not a number) draws no
    // bar; one above 1 runs past the end, as the reading says.
    if (!(extent > 0.0) || !std::isfinite(extent)) return {};
    // The bar is 0.25 u thick and centred across the 0.5 u track by an inset of 0.125 u.
    const double inset = 0.125 * u;
    const double thickness = 0.25 * u;
    return vertical ? QRectF(inset, 0, thickness, extent) : QRectF(0, inset, extent, thickness);
}

std::vector<double> GainReductionMeterTrack::delimiterOffsets() const {
    return gainReductionMeterDelimiters(trackLength, delimiters);
}

namespace {

QPainterPath capsule(const QRectF& rect) {
    QPainterPath path;
    // Half the shorter side as corner radius rounds both short ends into full semicircles.
    const double radius = 0.5 * std::min(rect.width(), rect.height());
    path.addRoundedRect(rect, radius, radius);
    return path;
}

} // namespace

void GainReductionMeterTrack::paint(QPainter* painter) {
    const QRectF trackArea = trackRect();
    // A length or unit length that is not above zero leaves the rectangle empty, and then nothing
    // is drawn, not even the bar.
    if (trackArea.isEmpty()) return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(capsule(trackArea), track);

    // All lines share one path so they are stroked in one call; each spans the track's whole
    // thickness.
    QPainterPath lines;
    const double thickness = 0.5 * u;
    for (const double offset : delimiterOffsets()) {
        if (vertical) {
            lines.moveTo(0, offset);
            lines.lineTo(thickness, offset);
        } else {
            lines.moveTo(offset, 0);
            lines.lineTo(offset, thickness);
        }
    }
    // Flat caps keep each line exactly as long as the track is thick.
    if (!lines.isEmpty())
        painter->strokePath(lines, QPen(delimiter, delimiterLineWidth, Qt::SolidLine, Qt::FlatCap));

    const QRectF barArea = barRect();
    if (!barArea.isEmpty()) painter->fillPath(capsule(barArea), bar);
}

} // namespace vemo
