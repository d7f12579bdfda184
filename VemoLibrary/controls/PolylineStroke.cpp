/*
 * Builds stroke geometry on the CPU. dashPolylines first cuts the runs into their on pieces,
 * withoutRepeats drops zero-length steps, and strokeRun uses MeshBuilder to emit a row of four
 * vertices across the line at each point, joined by quads, plus fans for round caps. Outer
 * vertices carry coverage 0 and inner ones full coverage, so the edges fade. Every run is appended
 * to one StrokeMesh, whose indices count from the start of that mesh. strokePen gives the matching
 * QPen for painting with QPainter.
 */
#include "VemoLibrary/controls/PolylineStroke.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vemo {

namespace {

double length(QPointF v) {
    return std::hypot(v.x(), v.y());
}

QPointF normalized(QPointF v) {
    const double l = length(v);
    return l > 0 ? v / l : QPointF();
}

double dot(QPointF a, QPointF b) {
    return a.x() * b.x() + a.y() * b.y();
}

/// The left normal of a direction (y down).
QPointF normalOf(QPointF direction) {
    return {-direction.y(), direction.x()};
}

/// The run without points that repeat the one before (they have no direction).
std::vector<QPointF> withoutRepeats(const std::vector<QPointF>& run) {
    std::vector<QPointF> points;
    points.reserve(run.size());
    for (const QPointF& p : run)
        if (points.empty() || length(p - points.back()) > 1e-9) points.push_back(p);
    return points;
}

class MeshBuilder {
public:
    // With width 1 and feather 1: inner is max(0.5 - 1, 0) = 0, outer is 1.5 and core is 1 / 2 =
    // 0.5. Every coverage is then scaled by core in add().
    MeshBuilder(StrokeMesh& mesh, double lineWidth, double feather)
        : mesh(mesh), inner(std::max(0.5 * lineWidth - feather, 0.0)),
          outer(0.5 * lineWidth + feather),
          // A line thinner than the feathering shows as a fainter one.
          core(static_cast<float>(std::min(1.0, lineWidth / std::max(2.0 * feather, 1e-9)))) {}

    uint32_t add(QPointF p, float coverage) {
        mesh.vertices.push_back(
            {static_cast<float>(p.x()), static_cast<float>(p.y()), coverage * core});
        // This returns the index of the vertex just added. Indices are counted across every run in
        // the mesh.
        return static_cast<uint32_t>(mesh.vertices.size() - 1);
    }

    void triangle(uint32_t a, uint32_t b, uint32_t c) {
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    }

    // The four corners go in order around the quad, which is split along its a–c diagonal.
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }

    /// Four vertices across the line at p along the offset direction: outer left, inner left,
    /// inner right, outer right. Returns the first index.
    uint32_t across(QPointF p, QPointF offset) {
        const uint32_t first = add(p + offset * outer, 0);
        add(p + offset * inner, 1);
        add(p - offset * inner, 1);
        add(p - offset * outer, 0);
        return first;
    }

    /// A fan around `centre` from angle `from` over `sweep` radians, as a solid core and a
    /// fading rim.
    void fan(QPointF centre, double from, double sweep, int steps) {
        // The fan has one centre vertex plus an inner and an outer vertex for each of its steps +
        // 1 angles. It gives steps core triangles and steps rim quads.
        const uint32_t middle = add(centre, 1);
        uint32_t previousInner = 0;
        uint32_t previousOuter = 0;
        for (int i = 0; i <= steps; ++i) {
            const double angle = from + sweep * i / steps;
            const QPointF direction(std::cos(angle), std::sin(angle));
            const uint32_t innerIndex = add(centre + direction * inner, 1);
            const uint32_t outerIndex = add(centre + direction * outer, 0);
            if (i > 0) {
                triangle(middle, previousInner, innerIndex);
                quad(previousInner, previousOuter, outerIndex, innerIndex);
            }
            previousInner = innerIndex;
            previousOuter = outerIndex;
        }
    }

    double outerHalf() const { return outer; }

private:
    StrokeMesh& mesh;
    double inner;
    double outer;
    float core;
};

// For a round cap of radius 5 over π, the count is ceil(7.85) = 8 steps. A full dot of radius 5
// gets ceil(15.7) = 16 steps.
int fanSteps(double radius, double sweep) {
    // About one step per two points of arc, at least a few.
    return std::clamp(static_cast<int>(std::ceil(radius * sweep * 0.5)), 4, 32);
}

void strokeRun(MeshBuilder& builder, std::vector<QPointF> points, const StrokeStyle& style) {
    const double half = 0.5 * style.lineWidth;
    if (points.size() == 1) {
        if (style.cap == Qt::RoundCap)
            builder.fan(points.front(), 0, 2 * std::numbers::pi,
                        fanSteps(half, 2 * std::numbers::pi));
        return;
    }
    const std::size_t n = points.size();
    std::vector<QPointF> directions(n - 1);
    // withoutRepeats leaves every step longer than 1e-9, so each direction is a unit vector.
    for (std::size_t i = 0; i + 1 < n; ++i) directions[i] = normalized(points[i + 1] - points[i]);
    if (style.cap == Qt::SquareCap) {
        // The end points are moved out along the line before the rows are built, so the caps are
        // just longer end quads.
        points.front() -= directions.front() * half;
        points.back() += directions.back() * half;
    }
    // The limit caps the offset's length, which across() multiplies by the half-widths inner and
    // outer.
    const double limit = style.join == Qt::MiterJoin || style.join == Qt::SvgMiterJoin
                             ? std::max(style.miterLimit, 1.0)
                             : 2.0;
    uint32_t previous = 0;
    for (std::size_t i = 0; i < n; ++i) {
        QPointF offset;
        if (i == 0) {
            offset = normalOf(directions.front());
        } else if (i == n - 1) {
            offset = normalOf(directions.back());
        } else {
            const QPointF before = normalOf(directions[i - 1]);
            const QPointF after = normalOf(directions[i]);
            const QPointF bisector = normalized(before + after);
            const double cosine = dot(bisector, after);
            // Scaling the bisector by 1 / cosine keeps both edges a half-width from each segment;
            // at a right angle the cosine is 0.707 and the scale is 1.414. Near a full reversal
            // the cosine falls below 1e-6, and the segment's own normal is used with no miter.
            offset = cosine > 1e-6 ? bisector * std::min(1.0 / cosine, limit) : after;
        }
        const uint32_t first = builder.across(points[i], offset);
        if (i > 0) {
            // Three quads join this row to the previous one: the left fading band, the solid core
            // and the right fading band.
            builder.quad(previous, previous + 1, first + 1, first);
            builder.quad(previous + 1, previous + 2, first + 2, first + 1);
            builder.quad(previous + 2, previous + 3, first + 3, first + 2);
        }
        previous = first;
    }
    if (style.cap == Qt::RoundCap) {
        const auto capAt = [&](QPointF centre, QPointF outward) {
            const double facing = std::atan2(outward.y(), outward.x());
            // Each cap is a half circle centred on its outward direction, swept from a quarter
            // turn before that direction to a quarter turn after it.
            builder.fan(centre, facing - 0.5 * std::numbers::pi, std::numbers::pi,
                        fanSteps(half, std::numbers::pi));
        };
        // The start cap faces backwards along the first segment.
        capAt(points.front(), -directions.front());
        capAt(points.back(), directions.back());
    }
}

} // namespace

std::vector<std::vector<QPointF>> dashPolylines(const std::vector<std::vector<QPointF>>& runs,
                                                const QList<qreal>& pattern, double phase) {
    double period = 0;
    for (const qreal step : pattern) {
        // A negative, NaN or infinite length makes the whole pattern unusable, and the runs come
        // back undashed.
        if (!(step >= 0) || !std::isfinite(step)) return runs;
        period += step;
    }
    if (pattern.isEmpty() || !(period > 0)) return runs;

    std::vector<std::vector<QPointF>> dashes;
    for (const std::vector<QPointF>& run : runs) {
        // Each run starts the pattern afresh, `phase` points in.
        double into = std::fmod(std::isfinite(phase) ? phase : 0.0, period);
        // A negative phase is wrapped into the period: phase -2 with period 10 starts 8 points in.
        if (into < 0) into += period;
        qsizetype index = 0;
        // This skips the entries that the phase consumes. Because into is below the period, the
        // loop ends. With pattern [4, 2] and phase 5, it stops at index 1 with 1 point of the gap
        // left.
        while (into >= pattern[index]) {
            into -= pattern[index];
            index = (index + 1) % pattern.size();
        }
        double left = pattern[index] - into;
        // Even indices are dashes and odd ones are gaps.
        bool on = index % 2 == 0;
        std::vector<QPointF> current;
        if (on && !run.empty()) current.push_back(run.front());
        for (std::size_t i = 1; i < run.size(); ++i) {
            QPointF from = run[i - 1];
            const QPointF to = run[i];
            double remaining = length(to - from);
            while (remaining > left) {
                const QPointF cut = from + (to - from) * (left / remaining);
                if (on) {
                    // The cut is not repeated when it falls on the last kept point. A zero-length
                    // dash therefore becomes a one-point run, which strokeRun draws as a dot with
                    // round caps.
                    if (current.empty() || current.back() != cut) current.push_back(cut);
                    dashes.push_back(std::move(current));
                    current.clear();
                } else {
                    // The cut where a gap ends is the first point of the next dash.
                    current.push_back(cut);
                }
                remaining -= left;
                from = cut;
                on = !on;
                index = (index + 1) % pattern.size();
                left = pattern[index];
                if (!on) current.clear();
            }
            // The unused part of a segment is subtracted, so the pattern continues across the
            // run's vertices.
            left -= remaining;
            if (on) current.push_back(to);
        }
        // A dash still open at the end of the run is kept only if it has at least two points.
        if (on && current.size() > 1) dashes.push_back(std::move(current));
    }
    return dashes;
}

StrokeMesh strokePolylines(const std::vector<std::vector<QPointF>>& runs, const StrokeStyle& style,
                           double feather) {
    StrokeMesh mesh;
    // A width that is not positive or not finite gives an empty mesh.
    if (!(style.lineWidth > 0) || !std::isfinite(style.lineWidth)) return mesh;
    MeshBuilder builder(mesh, style.lineWidth, std::max(feather, 0.0));
    for (const std::vector<QPointF>& run : dashPolylines(runs, style.dashPattern, style.dashPhase))
        strokeRun(builder, withoutRepeats(run), style);
    return mesh;
}

QPen strokePen(const StrokeStyle& style, const QColor& color) {
    QPen pen(color, style.lineWidth, Qt::SolidLine, style.cap, style.join);
    pen.setMiterLimit(style.miterLimit / 2);
    if (!style.dashPattern.isEmpty() && style.lineWidth > 0) {
        QList<qreal> pattern;
        // QPen counts dashes in line widths, so [6, 3] at width 3 becomes [2, 1].
        for (const qreal step : style.dashPattern) pattern.append(step / style.lineWidth);
        // [4] becomes [4, 4], which is 4 on and 4 off.
        if (pattern.size() % 2 != 0) pattern.append(pattern);
        pen.setDashPattern(pattern);
        pen.setDashOffset(style.dashPhase / style.lineWidth);
    }
    return pen;
}

} // namespace vemo
