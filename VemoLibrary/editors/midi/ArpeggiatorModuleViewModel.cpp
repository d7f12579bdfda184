/*
 * Builds the Arpeggiator editor model: it sets up its six controls, then binds them and the on
 * switch to the module's parameters.
 */
#include "VemoLibrary/editors/midi/ArpeggiatorModuleViewModel.h"

#include "VemoLibrary/editors/midi/ParameterControls.h"
#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/midi/ArpeggiatorModuleParameters.h"

namespace vemo {

ArpeggiatorModuleViewModel::ArpeggiatorModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent) {
    // Runs before the binding, which reads these control pointers; they start out null.
    makeParameterControls(this, controls.mode, controls.sync, controls.offset, controls.octaveRange,
                          controls.gate, controls.retrigger);
    using P = ArpeggiatorModuleParameter;
    // The retrigger control is bound to the parameter named retrig.
    bindParameterObservers<P>(*module(), {{P::on, on()},
                                          {P::mode, controls.mode},
                                          {P::sync, controls.sync},
                                          {P::offset, controls.offset},
                                          {P::octaveRange, controls.octaveRange},
                                          {P::gate, controls.gate},
                                          {P::retrig, controls.retrigger}});
}

} // namespace vemo
