#pragma once

#include <cstdint>

namespace vemo {

/// A gesture's progress that a control keeps local until the gesture ends: a new item index, a
/// new normalised position, the start or the end.
struct ParameterValueEvent {
    enum class Kind { index, value, began, ended };

    Kind kind = Kind::began;
    /// The item index of an `index` event.
    int64_t index = 0;
    /// The normalised position of a `value` event.
    double value = 0.0;

    static constexpr ParameterValueEvent ofIndex(int64_t index) {
        return {Kind::index, index, 0.0};
    }
    static constexpr ParameterValueEvent ofValue(double value) { return {Kind::value, 0, value}; }
    static constexpr ParameterValueEvent began() { return {Kind::began, 0, 0.0}; }
    static constexpr ParameterValueEvent ended() { return {Kind::ended, 0, 0.0}; }

    friend bool operator==(const ParameterValueEvent&, const ParameterValueEvent&) = default;
};

} // namespace vemo
