#pragma once

#include "VemoLibrary/editors/modulation/ExponentialSegment.h"
#include "VemoLibrary/editors/modulation/HorizontalSegment.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <array>
#include <optional>

namespace vemo {

/// Where the envelope control draws its three segments, its sustain line and its four
/// breakpoint handles, and where a touch lands, for one set of values and measures.
///
/// The graph area is inset half a normal handle width from every edge and split into three
/// columns: segment 0 and segment 1 start at the left and take their times of a column each,
/// the sustain line fills what they leave of the first two columns, and the third column is the
/// last segment's. Graph coordinates start at the graph area's top left, y downwards; a level L
/// sits at (1 − L) × the graph's height. Segments are numbered 0, 1, 2; handle indices name the
/// segment whose end a breakpoint is, and the start point (which the last segment returns to)
/// counts as index 2.
class EnvelopeControlGeometry {
public:
    /// The nine normalised values, by segment: duration, end level, curvature. Segment 2's end
    /// level is also the level segment 0 starts from.
    struct Values {
        std::array<double, 3> time{};
        std::array<double, 3> level{};
        std::array<double, 3> slope{};
    };
    /// The control's measures, in points.
    struct Measures {
        QSizeF size;
        double unitLength = 16.0;
        /// The graph area's inset times two; also the background's corner diameter.
        double normalHandleWidth = 24.0;
        /// The diameter of a breakpoint handle.
        double mediumHandleWidth = 8.0;
        double touchTarget = 44.0;
    };

    static constexpr int breakpointCount = 4;

    EnvelopeControlGeometry(const Values& values, const Measures& measures);

    const Values& values() const { return vals; }
    /// The graph area's inset from the control's edges (half a normal handle width).
    double inset() const { return m.normalHandleWidth / 2; }
    double columnWidth() const { return column; }
    double graphHeight() const { return graph; }
    /// Control coordinates of a graph point.
    QPointF toControl(QPointF graphPoint) const { return graphPoint + QPointF(inset(), inset()); }
    QPointF toGraph(QPointF controlPoint) const { return controlPoint - QPointF(inset(), inset()); }

    /// Breakpoint 0 is the start point, 1 to 3 end segments 0 to 2; graph coordinates.
    QPointF breakpoint(int breakpoint) const;
    /// The handle index of a breakpoint: the start point counts as the last one's, 2.
    static int handleIndex(int breakpoint);
    /// The whole square a handle answers touches in, centred on its breakpoint (side: a touch
    /// target, or the handle when larger); graph coordinates.
    QRectF handleTouchRect(int breakpoint) const;
    /// The drawn circle of a handle; graph coordinates.
    QRectF handleRect(int breakpoint) const;
    /// How far the handles' touch squares may reach outside the control.
    double touchMargin() const;

    /// A segment's shape and its frame (a column wide, the graph's height, its curve starting at
    /// the frame's left edge); graph coordinates.
    ExponentialSegment segment(int segment) const;
    QRectF segmentFrame(int segment) const;
    /// The sustain line's shape and frame (what segments 0 and 1 leave of two columns).
    HorizontalSegment sustain() const;
    QRectF sustainFrame() const;
    /// The span a slope drag starts in: the segment's width, the graph's full height.
    QRectF slopeArea(int segment) const;
    /// Start level strictly below end level; a flat segment counts as falling.
    bool isRising(int segment) const;

    /// The band over the selected segment: its span, the control's full height (graph
    /// coordinates, so it starts above the graph area). Index 1 and 2 select those segments,
    /// any other index the first.
    QRectF bandRect(int activeHandleIndex) const;
    /// Stroke widths: the curves, and the band's dashed end line with its dash and gap.
    double curveThickness() const { return m.unitLength * 0.125; }
    double dashLineWidth() const { return m.unitLength * 0.0625; }
    double dashLength() const { return m.unitLength * 0.0625; }
    double dashGap() const { return m.unitLength * 0.125; }

    /// What a touch at a control point starts: a breakpoint drag (its breakpoint) before a slope
    /// drag (its segment), handles drawn later before earlier ones; none outside all of them.
    struct Hit {
        enum class Kind { breakpoint, slope };
        Kind kind;
        int index;
        friend bool operator==(const Hit&, const Hit&) = default;
    };
    std::optional<Hit> hitAt(QPointF controlPoint) const;

private:
    Values vals;
    Measures m;
    double column = 0.0;
    double graph = 0.0;
};

} // namespace vemo
