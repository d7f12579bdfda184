/*
 * Makes the MIDI Channel editor's mode and channel controls and binds them, with the power
 * control, to the module's parameters of the same names.
 */
#include "VemoLibrary/editors/midi/MIDIChannelModuleViewModel.h"

#include "VemoLibrary/editors/midi/ParameterControls.h"
#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/midi/MIDIChannelModuleParameters.h"

namespace vemo {

MIDIChannelModuleViewModel::MIDIChannelModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent) {
    makeParameterControls(this, controls.mode, controls.channel);
    using P = MIDIChannelModuleParameter;
    bindParameterObservers<P>(
        *module(), {{P::on, on()}, {P::mode, controls.mode}, {P::channel, controls.channel}});
}

} // namespace vemo
