#pragma once

namespace vemo {

/// One channel of the Meter editor: its bar and held-peak dot on a 60 dB scale whose top is
/// 0 dB, drawn red while the held peak is above 0 dB. A level that is not finite draws empty.
struct MeterBar {
    /// The current peak's height as a fraction of the track, 0 ... 1.
    double level = 0.0;
    /// The held peak's height as a fraction of the track, 0 ... 1.
    double heldLevel = 0.0;
    bool isClipping = false;

    /// The bar of a channel with this current and held peak, in dBFS.
    static MeterBar make(double peak, double maxPeak);
    /// How far above the track's bottom the held-peak dot sits, in points: just below the held
    /// level; none (0 or less) when that would overlap the bottom.
    static double dotOffset(double heldLevel, double trackHeight, double dotSize) {
        return trackHeight * heldLevel - dotSize;
    }

    friend bool operator==(const MeterBar&, const MeterBar&) = default;
};

} // namespace vemo
