/*
 * Draws the Simple LFO waveform icons. For each waveform index it gives a polyline over one period
 * of the given width, with y between -amplitude and +amplitude, and says whether the icon sits on
 * a centre or a bottom baseline. Smooth shapes are sampled at one point per unit of width; the
 * others are fixed corner lists, and both random shapes reuse the same six values. Indices outside
 * the item list give no baseline and an empty path.
 */
#include "VemoLibrary/editors/modulation/SimpleLFOWaveformIcon.h"

#include "core/kernels/modulation/SimpleLFOModuleParameters.h"

#include <cmath>
#include <numbers>

namespace vemo {

namespace {

using Item = SimpleLFOModuleParameterWaveformItem;

// Checked before any static_cast to Item, so negative indices and count never reach a switch.
bool inList(int index) {
    return index >= 0 && index < static_cast<int>(Item::count);
}

/// A point per point of width along `y(x)`, then the closing point at the wave's end.
template <class Function> QPolygonF sampled(double width, double end, Function y) {
    QPolygonF points;
    // Width 4 gives x = 0, 1, 2, 3 and then the closing point (4, end); width 4.5 gives 0 to 4 and
    // then (4.5, end).
    for (double x = 0; x < width; x += 1) points << QPointF(x, y(x));
    points << QPointF(width, end);
    return points;
}

/// The six fixed values both random icons show, as fractions of the amplitude.
constexpr double randomValues[] = {0.5, -0.3, 0.8, -0.9, -0.5, 0.4};

} // namespace

std::optional<SimpleLFOWaveformIcon::Baseline> SimpleLFOWaveformIcon::baseline(int index) {
    if (!inList(index)) return std::nullopt;
    switch (static_cast<Item>(index)) {
    case Item::cosine:
    case Item::peak:
    case Item::step:
    case Item::rampUp:
    case Item::rampDown:
        // These five are exactly the shapes whose path starts at -A.
        return Baseline::bottom;
    default:
        return Baseline::centre;
    }
}

QPolygonF SimpleLFOWaveformIcon::path(int index, double width, double amplitude) {
    if (!inList(index)) return {};
    const double W = width;
    const double A = amplitude;
    const double twoPi = 2 * std::numbers::pi;
    switch (static_cast<Item>(index)) {
    case Item::sine:
        // The closing y of 0 equals sin(2π), so the last segment stays on the curve.
        return sampled(W, 0, [&](double x) { return A * std::sin(twoPi * x / W); });
    case Item::triangle:
        return {{0, 0}, {W / 4, A}, {3 * W / 4, -A}, {W, 0}};
    case Item::square:
        return {{0, 0}, {0, A}, {W / 2, A}, {W / 2, -A}, {W, -A}, {W, 0}};
    case Item::saw:
        return {{0, 0}, {W / 2, A}, {W / 2, -A}, {W, 0}};
    case Item::cosine:
        // Likewise -A equals -A·cos(2π).
        return sampled(W, -A, [&](double x) { return -A * std::cos(twoPi * x / W); });
    case Item::peak:
        return {{0, -A}, {W / 2, A}, {W, -A}};
    case Item::step:
        // Low for the first half, high for the second, then a vertical drop at W back to -A.
        return {{0, -A}, {W / 2, -A}, {W / 2, A}, {W, A}, {W, -A}};
    case Item::rampUp:
        return {{0, -A}, {W, A}, {W, -A}};
    case Item::rampDown:
        // A vertical jump at x = 0 from -A to A, then a straight fall to -A at W.
        return {{0, -A}, {0, A}, {W, -A}};
    case Item::randomGlide: {
        QPolygonF points;
        // Six points spaced W/5 apart, joined by straight glides; with W = 10 they sit at x = 0,
        // 2, 4, 6, 8 and 10.
        for (int i = 0; i < 6; ++i) points << QPointF(i * W / 5, randomValues[i] * A);
        return points;
    }
    case Item::randomHold: {
        QPolygonF points{{0, randomValues[0] * A}};
        for (int i = 1; i < 6; ++i) {
            // Each boundary gets two points at the same x: a vertical step from the previous value
            // to the next. With W = 60 the steps fall at x = 10, 20, 30, 40 and 50.
            points << QPointF(i * W / 6, randomValues[i - 1] * A);
            points << QPointF(i * W / 6, randomValues[i] * A);
        }
        // Holds the sixth value to the right edge, so each of the six levels is W/6 wide.
        points << QPointF(W, randomValues[5] * A);
        return points;
    }
    // count is no waveform. It falls through to the empty path, though inList already keeps it
    // out.
    case Item::count:
        break;
    }
    return {};
}

} // namespace vemo
