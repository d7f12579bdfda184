#pragma once

#include "VemoLibrary/model/ModuleAddress.h"

namespace vemo {

/// Hands out the addresses of a grid's modules: 1, 2, 3, ... It only counts up, is never reset
/// (loading another preset keeps counting) and never gives an address twice, so no two modules
/// of one grid ever share an address, not even a removed one and its successor.
class ModuleAddressAllocator {
public:
    /// The address the next new module receives.
    ModuleAddress nextAddress() const { return next; }
    /// Returns the next address and moves past it.
    ModuleAddress takeAddress() { return ModuleAddress{next.rawValue++}; }

private:
    ModuleAddress next{1};
};

} // namespace vemo
