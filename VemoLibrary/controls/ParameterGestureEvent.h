#pragma once

namespace vemo {

/// A gesture's progress as a control reports it: it began, moved to a normalised position, or
/// ended.
struct ParameterGestureEvent {
    enum class Kind { began, changed, ended };

    Kind kind = Kind::began;
    /// The normalised position (0...1) of a `changed` event.
    double position = 0.0;

    static constexpr ParameterGestureEvent began() { return {Kind::began, 0.0}; }
    static constexpr ParameterGestureEvent changed(double position) {
        return {Kind::changed, position};
    }
    static constexpr ParameterGestureEvent ended() { return {Kind::ended, 0.0}; }

    friend bool operator==(const ParameterGestureEvent&, const ParameterGestureEvent&) = default;
};

} // namespace vemo
