#pragma once

#include <cstdint>

namespace vemo {

class ParameterObserver;
class VemoModule;

/// Binds a control to the modulator's intensity parameter of a link slot ("Intensity slot+1"),
/// found by address in the module's stored group (never a freshly built one), and gives it the
/// modulation that the modulator's adapter reports for that parameter. A module without a
/// stored group, or a slot outside 0 ... 7, leaves the control as it was.
void bindLinkIntensity(ParameterObserver& intensity, int64_t slot, const VemoModule& modulator);

} // namespace vemo
