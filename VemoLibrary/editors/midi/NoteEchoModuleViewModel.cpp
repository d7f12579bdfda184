/*
 * Builds the seven Note Echo controls, binds them and the power to the module's parameters, and
 * forwards Sync's index changes so the echo-time dial can switch between Delay and Offset.
 */
#include "VemoLibrary/editors/midi/NoteEchoModuleViewModel.h"

#include "VemoLibrary/editors/midi/ParameterControls.h"
#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/midi/NoteEchoModuleParameters.h"

namespace vemo {

NoteEchoModuleViewModel::NoteEchoModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent) {
    makeParameterControls(this, controls.thru, controls.sync, controls.delay, controls.offset,
                          controls.repeats, controls.pitchRamp, controls.velocityRamp);
    using P = NoteEchoModuleParameter;
    bindParameterObservers<P>(*module(), {{P::on, on()},
                                          {P::thru, controls.thru},
                                          {P::sync, controls.sync},
                                          {P::delay, controls.delay},
                                          {P::offset, controls.offset},
                                          {P::repeats, controls.repeats},
                                          {P::pitchRamp, controls.pitchRamp},
                                          {P::velocityRamp, controls.velocityRamp}});
    // delayOrOffset reads Sync's selected index, so each index change must re-notify it; without
    // this the dial stays on the control picked at load.
    connect(controls.sync, &ParameterViewModel::selectedIndexChanged, this,
            &NoteEchoModuleViewModel::delayOrOffsetChanged);
}

} // namespace vemo
