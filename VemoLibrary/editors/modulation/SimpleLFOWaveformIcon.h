#pragma once

#include <QPolygonF>

#include <optional>

namespace vemo {

/// The small drawn icon of a Simple LFO waveform: a dashed baseline (in the middle for a
/// bipolar shape, at the bottom for a unipolar one) and one period of the shape over it.
/// Coordinates have y growing upwards with 0 at the icon's vertical centre; x runs from 0 to
/// the wave's width. Any index outside the eleven waveforms has no icon at all.
struct SimpleLFOWaveformIcon {
    enum class Baseline { centre, bottom };

    /// The baseline of the waveform at that list index, none outside the list.
    static std::optional<Baseline> baseline(int index);
    /// The shape's polyline for a wave `width` wide with amplitude `amplitude`; empty outside
    /// the list. Sine and cosine are sampled every point.
    static QPolygonF path(int index, double width, double amplitude);
};

} // namespace vemo
