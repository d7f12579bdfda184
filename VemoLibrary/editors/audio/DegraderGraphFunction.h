#pragma once

#include "core/kernels/audio/DegraderModuleParameters.h"

namespace vemo {

/// What the Degrader does to one period of a sine (x 0...1) under the kernel's record: the sine
/// held at clockStep × 1200 captures per period, crushed to the record's step count
/// (depthInBits holds 2^Bits − 1, passed on as it is), and mixed with the dry sine.
double degraderGraphValue(const DegraderModuleData& data, double x);

} // namespace vemo
