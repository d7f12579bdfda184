/*
 * Parameter indices of the amp envelope, with count last, and its three envelope types.
 */
#pragma once

#include <cstddef>
#include <cstdint>

namespace vemo {

enum class AmpEnvelopeModuleParameter : std::size_t {
    on,
    type,
    attack,
    decay,
    sustain,
    release,
    legato,
    count
};

enum class AmpEnvelopeModuleParameterTypeItem : int32_t { ar, adr, adsr, count };

} // namespace vemo
