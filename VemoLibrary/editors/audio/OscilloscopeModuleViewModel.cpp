/*
 * Drains the Oscilloscope kernel's queued envelope values into the ring and counts them, so the
 * view can tell when to redraw.
 */
#include "VemoLibrary/editors/audio/OscilloscopeModuleViewModel.h"

#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/audio/OscilloscopeModuleParameters.h"

#include <cmath>

namespace vemo {

OscilloscopeModuleViewModel::OscilloscopeModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent) {
    using P = OscilloscopeModuleParameter;
    bindParameterObservers<P>(*module(), {{P::on, on()}});
}

qint64 OscilloscopeModuleViewModel::pullSamples() {
    ModuleAdapter& adapter = *module()->adapter();
    const qint64 before = counter;
    // Keeps pulling until the kernel answers no value, so a frame takes everything queued since
    // the last one.
    while (const auto* value = static_cast<const double*>(adapter.pullMetadataWithID(0))) {
        // Full scale at most; nothing below. A NaN would reach the picture as no line.
        const double v = std::isnan(*value) ? 0.0 : *value;
        ring.append(v > 1.0 ? 1.0 : v);
        ++counter;
    }
    // No new values means no signal, so an idle frame does not redraw the trace.
    if (counter != before) Q_EMIT pulled();
    return counter;
}

} // namespace vemo
