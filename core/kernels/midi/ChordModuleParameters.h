/*
 * Parameter order is on, then the eight row switches, eight pitches and eight velocities, each
 * group in row order; the kernel finds row r by adding r to a group's first member.
 */
#pragma once

#include <cstddef>

namespace vemo {

enum class ChordModuleParameter : std::size_t {
    on,
    note1On,
    note2On,
    note3On,
    note4On,
    note5On,
    note6On,
    note7On,
    note8On,
    note1Pitch,
    note2Pitch,
    note3Pitch,
    note4Pitch,
    note5Pitch,
    note6Pitch,
    note7Pitch,
    note8Pitch,
    note1Velocity,
    note2Velocity,
    note3Velocity,
    note4Velocity,
    note5Velocity,
    note6Velocity,
    note7Velocity,
    note8Velocity,
    count
};

} // namespace vemo
