#pragma once

namespace vemo {

/// A type without state or behaviour of its own; nothing creates one.
class HardwareTextInput {
public:
    HardwareTextInput() = default;
};

} // namespace vemo
