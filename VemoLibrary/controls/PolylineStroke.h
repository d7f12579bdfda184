#pragma once

#include <QColor>
#include <QList>
#include <QPen>
#include <QPointF>
#include <Qt>

#include <cstdint>
#include <vector>

namespace vemo {

/// How a line is stroked: width in points, caps, joins, the miter limit (the longest a miter
/// may be, as a multiple of the line width) and an optional dash pattern of alternating on and off
/// lengths in points, started `dashPhase` points into the pattern.
struct StrokeStyle {
    double lineWidth = 1.0;
    Qt::PenCapStyle cap = Qt::FlatCap;
    Qt::PenJoinStyle join = Qt::MiterJoin;
    double miterLimit = 10.0;
    QList<qreal> dashPattern;
    double dashPhase = 0.0;
};

/// Triangles that cover a stroked line, for the scene graph: each vertex carries a coverage
/// from 0 to 1 that fades the stroke's edges over `feather` points on each side (antialiasing
/// without multisampling).
struct StrokeMesh {
    struct Vertex {
        float x = 0;
        float y = 0;
        float coverage = 0;
    };
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
};

/// The dashes of polylines: each run cut into its "on" pieces. Without a usable pattern (empty,
/// negative or all zero lengths) the runs come back unchanged.
std::vector<std::vector<QPointF>> dashPolylines(const std::vector<std::vector<QPointF>>& runs,
                                                const QList<qreal>& pattern, double phase);

/// The triangles of polylines stroked in a style (dashes included). Joins are mitred along the
/// bisector, limited by the miter limit (round and bevel joins by 2, which the dense curves of
/// graphs never reach); round caps are fans, square caps extend the ends by half the width; a
/// run of one point is a dot with round caps and nothing otherwise.
StrokeMesh strokePolylines(const std::vector<std::vector<QPointF>>& runs, const StrokeStyle& style,
                           double feather);

/// The painter's pen for a style: its dash pattern converted to line widths (a pattern of odd
/// length repeats, so its lengths alternate between on and off) and its miter limit counted from
/// the join point, as the painter counts it.
QPen strokePen(const StrokeStyle& style, const QColor& color);

} // namespace vemo
