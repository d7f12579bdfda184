/*
 * Turns one set of envelope values and control measures into graph-space positions for drawing and
 * touch handling. The constructor derives the column width and graph height once. Every
 * breakpoint, frame and touch square is then computed from those two numbers and the stored
 * values, so a geometry must be rebuilt whenever values or size change. hitAt moves a control
 * point into graph coordinates and tests the handle squares before the slope areas.
 */
#include "VemoLibrary/editors/modulation/EnvelopeControlGeometry.h"

#include <algorithm>

namespace vemo {

EnvelopeControlGeometry::EnvelopeControlGeometry(const Values& values, const Measures& measures)
    : vals(values), m(measures) {
    // Clamped at zero, so a control narrower than one normal handle gets empty columns. For
    // example, width 300 with handle width 24 gives (300 − 24) / 3 = 92.
    column = std::max(0.0, (m.size.width() - m.normalHandleWidth) / 3);
    // Clamped the same way: height 124 with handle width 24 gives a graph 100 high.
    graph = std::max(0.0, m.size.height() - m.normalHandleWidth);
}

QPointF EnvelopeControlGeometry::breakpoint(int breakpoint) const {
    // Level 1 maps to the top and level 0 to the bottom. With a graph 100 high, level 0.25 lands
    // at y = 75.
    const auto y = [this](double level) { return (1.0 - level) * graph; };
    const auto& t = vals.time;
    const auto& l = vals.level;
    switch (breakpoint) {
    case 0:
        // The start point sits at segment 2's end level, because the envelope returns to where it
        // began.
        return {0.0, y(l[2])};
    case 1:
        return {t[0] * column, y(l[0])};
    case 2:
        // Segment 1 starts where segment 0 ends, so their times add. With times 0.5 and 0.25 and a
        // column of 92, x = 69.
        return {(t[0] + t[1]) * column, y(l[1])};
    default:
        // Segment 2 always starts two columns in, whatever the earlier times. Any index other than
        // 0 to 2 lands here.
        return {(2.0 + t[2]) * column, y(l[2])};
    }
}

int EnvelopeControlGeometry::handleIndex(int breakpoint) {
    // Breakpoint 0 maps to 2, and breakpoints 1, 2 and 3 map to 0, 1 and 2, so the start point and
    // the last breakpoint share handle 2.
    return breakpoint == 0 ? 2 : breakpoint - 1;
}

QRectF EnvelopeControlGeometry::handleTouchRect(int breakpoint) const {
    // The square's side is the larger of the touch target and the handle diameter: 44 with the
    // default measures.
    const double side = std::max(m.touchTarget, m.mediumHandleWidth);
    const QPointF centre = this->breakpoint(breakpoint);
    return {centre.x() - side / 2, centre.y() - side / 2, side, side};
}

QRectF EnvelopeControlGeometry::handleRect(int breakpoint) const {
    const double d = m.mediumHandleWidth;
    const QPointF centre = this->breakpoint(breakpoint);
    return {centre.x() - d / 2, centre.y() - d / 2, d, d};
}

double EnvelopeControlGeometry::touchMargin() const {
    // Half the touch square minus the inset. With the defaults that is 44 / 2 − 12 = 10; the
    // result is never negative.
    return std::max(0.0, std::max(m.touchTarget, m.mediumHandleWidth) / 2 - inset());
}

ExponentialSegment EnvelopeControlGeometry::segment(int segment) const {
    const auto& l = vals.level;
    // Segment 0 starts from segment 2's end level; every other segment starts from the previous
    // segment's end level.
    const double start = segment == 0 ? l[2] : l[segment - 1];
    return {vals.time[segment], start, l[segment], vals.slope[segment], curveThickness()};
}

QRectF EnvelopeControlGeometry::segmentFrame(int segment) const {
    // Segments 0 and 1 are placed back to back from the left. Any index other than 0 or 1 starts
    // at the third column.
    const double left = segment == 0 ? 0.0 : segment == 1 ? vals.time[0] * column : 2 * column;
    return {left, 0.0, column, graph};
}

HorizontalSegment EnvelopeControlGeometry::sustain() const {
    return {vals.level[1], curveThickness()};
}

QRectF EnvelopeControlGeometry::sustainFrame() const {
    const double left = (vals.time[0] + vals.time[1]) * column;
    // Sustain width is what remains of two columns after segments 0 and 1. It is clamped at zero
    // when their times add up to 2.
    return {left, 0.0, std::max(0.0, 2 * column - left), graph};
}

QRectF EnvelopeControlGeometry::slopeArea(int segment) const {
    const QRectF frame = segmentFrame(segment);
    // Only the segment's own width counts, not its whole column. A zero-time segment therefore
    // gets an empty area.
    return {frame.left(), 0.0, vals.time[segment] * column, graph};
}

bool EnvelopeControlGeometry::isRising(int segment) const {
    const ExponentialSegment s = this->segment(segment);
    // Strict comparison, so equal levels count as falling.
    return s.startLevel < s.endLevel;
}

QRectF EnvelopeControlGeometry::bandRect(int activeHandleIndex) const {
    // Any index other than 1 or 2, including negative ones, selects segment 0.
    const int selected = activeHandleIndex == 1 || activeHandleIndex == 2 ? activeHandleIndex : 0;
    const QRectF span = slopeArea(selected);
    // Starting at −inset with the control's full height makes the band cover the control from top
    // to bottom.
    return {span.left(), -inset(), span.width(), m.size.height()};
}

std::optional<EnvelopeControlGeometry::Hit>
EnvelopeControlGeometry::hitAt(QPointF controlPoint) const {
    const QPointF p = toGraph(controlPoint);
    // Empty rectangles never match, and the edges count as inside.
    const auto inside = [&p](const QRectF& r) {
        return r.width() > 0 && r.height() > 0 && p.x() >= r.left() && p.x() <= r.right() &&
               p.y() >= r.top() && p.y() <= r.bottom();
    };
    // Breakpoints are tested from 3 down, so a handle drawn later wins where squares overlap. Any
    // handle wins over any slope area.
    for (int b = breakpointCount - 1; b >= 0; --b)
        if (inside(handleTouchRect(b))) return Hit{Hit::Kind::breakpoint, b};
    // Adjacent slope areas share an edge; there the higher segment wins.
    for (int s = 2; s >= 0; --s)
        if (inside(slopeArea(s))) return Hit{Hit::Kind::slope, s};
    return std::nullopt;
}

} // namespace vemo
