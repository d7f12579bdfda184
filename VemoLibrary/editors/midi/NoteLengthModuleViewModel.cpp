/*
 * Builds Trigger, Sync, Length and Offset, binds them and the power to the module's parameters,
 * and forwards Sync's index changes.
 */
#include "VemoLibrary/editors/midi/NoteLengthModuleViewModel.h"

#include "VemoLibrary/editors/midi/ParameterControls.h"
#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/midi/NoteLengthModuleParameters.h"

namespace vemo {

NoteLengthModuleViewModel::NoteLengthModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent) {
    // The controls are made before binding, because bindParameterObservers receives their
    // pointers.
    makeParameterControls(this, controls.trigger, controls.sync, controls.length, controls.offset);
    using P = NoteLengthModuleParameter;
    bindParameterObservers<P>(*module(), {{P::on, on()},
                                          {P::trigger, controls.trigger},
                                          {P::sync, controls.sync},
                                          {P::length, controls.length},
                                          {P::offset, controls.offset}});
    // lengthOrOffset depends on Sync's index, so this re-notifies it whenever Sync changes.
    connect(controls.sync, &ParameterViewModel::selectedIndexChanged, this,
            &NoteLengthModuleViewModel::lengthOrOffsetChanged);
}

} // namespace vemo
