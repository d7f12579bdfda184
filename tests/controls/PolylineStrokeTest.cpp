#include "VemoLibrary/controls/PolylineStroke.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace vemo {
namespace {

using Runs = std::vector<std::vector<QPointF>>;

/// Whether a point lies inside one of the mesh's triangles.
bool covered(const StrokeMesh& mesh, QPointF p) {
    const auto side = [](QPointF a, QPointF b, QPointF c) {
        return (b.x() - a.x()) * (c.y() - a.y()) - (b.y() - a.y()) * (c.x() - a.x());
    };
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        QPointF t[3];
        for (int k = 0; k < 3; ++k) {
            const StrokeMesh::Vertex& v = mesh.vertices[mesh.indices[i + k]];
            t[k] = {v.x, v.y};
        }
        const double d1 = side(t[0], t[1], p), d2 = side(t[1], t[2], p), d3 = side(t[2], t[0], p);
        const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
        const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(negative && positive)) return true;
    }
    return false;
}

TEST(PolylineStroke, DashesCutRunsIntoTheirOnPieces) {
    const Runs line{{{0, 0}, {10, 0}}};
    const Runs dashes = dashPolylines(line, {3, 2}, 0);
    ASSERT_EQ(dashes.size(), 2u);
    EXPECT_EQ(dashes[0], (std::vector<QPointF>{{0, 0}, {3, 0}}));
    EXPECT_EQ(dashes[1], (std::vector<QPointF>{{5, 0}, {8, 0}}));

    // Started 4 points in: the first gap is half gone; a dash may span a corner.
    const Runs corner{{{0, 0}, {4, 0}, {4, 4}}};
    const Runs shifted = dashPolylines(corner, {3, 2}, 4);
    ASSERT_EQ(shifted.size(), 2u);
    EXPECT_EQ(shifted[0], (std::vector<QPointF>{{1, 0}, {4, 0}}));
    EXPECT_EQ(shifted[1], (std::vector<QPointF>{{4, 2}, {4, 4}}));

    // Without a usable pattern the line stays whole.
    for (const QList<qreal>& pattern : {QList<qreal>{}, QList<qreal>{0, 0}, QList<qreal>{-1, 2}})
        EXPECT_EQ(dashPolylines(line, pattern, 0), line);
}

TEST(PolylineStroke, TheMeshCoversTheStrokeAndItsCapsOnly) {
    StrokeStyle style;
    style.lineWidth = 4;
    const Runs line{{{10, 10}, {30, 10}}};

    const StrokeMesh flat = strokePolylines(line, style, 0.5);
    EXPECT_TRUE(covered(flat, {20, 11.5}));
    EXPECT_FALSE(covered(flat, {20, 13}));
    EXPECT_FALSE(covered(flat, {9, 10}));
    for (const StrokeMesh::Vertex& v : flat.vertices) {
        EXPECT_GE(v.coverage, 0.0f);
        EXPECT_LE(v.coverage, 1.0f);
    }

    style.cap = Qt::SquareCap;
    EXPECT_TRUE(covered(strokePolylines(line, style, 0.5), {8.5, 10}));
    style.cap = Qt::RoundCap;
    const StrokeMesh round = strokePolylines(line, style, 0.5);
    EXPECT_TRUE(covered(round, {8.5, 10}));
    EXPECT_FALSE(covered(round, {8.2, 11.8}));

    // One point is a dot with round caps and nothing otherwise.
    const Runs point{{{5, 5}}};
    EXPECT_TRUE(covered(strokePolylines(point, style, 0.5), {5, 6}));
    style.cap = Qt::FlatCap;
    EXPECT_TRUE(strokePolylines(point, style, 0.5).indices.empty());
}

TEST(PolylineStroke, AJoinStaysWithinItsMiterLimit) {
    StrokeStyle style;
    style.lineWidth = 2;
    style.miterLimit = 10;
    // A right angle: the miter reaches √2 half widths from the corner.
    const Runs corner{{{0, 0}, {10, 0}, {10, 10}}};
    const StrokeMesh mesh = strokePolylines(corner, style, 0);
    EXPECT_TRUE(covered(mesh, {10.9, -0.9}));
    EXPECT_FALSE(covered(mesh, {11.1, -1.1}));

    // A hairpin would reach far out: the limit holds it back.
    const Runs hairpin{{{0, 0}, {10, 0}, {0, 0.1}}};
    style.miterLimit = 2;
    for (const StrokeMesh::Vertex& v : strokePolylines(hairpin, style, 0).vertices) {
        double nearest = 1e9;
        for (const QPointF& p : hairpin.front())
            nearest = std::min(nearest, std::hypot(v.x - p.x(), v.y - p.y()));
        EXPECT_LE(nearest, 2.0 + 1e-3);
    }
}

} // namespace
} // namespace vemo
