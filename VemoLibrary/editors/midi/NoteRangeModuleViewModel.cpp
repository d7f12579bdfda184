/*
 * Builds Mode, Lowest and Highest, owned by this model, and binds them with the power control to
 * the module's matching parameters.
 */
#include "VemoLibrary/editors/midi/NoteRangeModuleViewModel.h"

#include "VemoLibrary/editors/midi/ParameterControls.h"
#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/midi/NoteRangeModuleParameters.h"

namespace vemo {

NoteRangeModuleViewModel::NoteRangeModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent) {
    makeParameterControls(this, controls.mode, controls.lowest, controls.highest);
    using P = NoteRangeModuleParameter;
    // Each pair ties a parameter id to the control that shows it; the power goes to the inherited
    // on().
    bindParameterObservers<P>(*module(), {{P::on, on()},
                                          {P::mode, controls.mode},
                                          {P::lowest, controls.lowest},
                                          {P::highest, controls.highest}});
}

} // namespace vemo
