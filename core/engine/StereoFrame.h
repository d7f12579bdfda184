#pragma once

namespace vemo {

/// One stereo sample in the engine's working precision.
struct StereoFrame {
    double left = 0.0;
    double right = 0.0;

    StereoFrame& operator+=(const StereoFrame& other) {
        left += other.left;
        right += other.right;
        return *this;
    }
    friend bool operator==(const StereoFrame&, const StereoFrame&) = default;
};

} // namespace vemo
