/*
 * Creates the Velocity editor's four controls and binds them, with the base's on control, to the
 * module's Velocity parameters.
 */
#include "VemoLibrary/editors/midi/VelocityModuleViewModel.h"

#include "VemoLibrary/editors/midi/ParameterControls.h"
#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/midi/VelocityModuleParameters.h"

namespace vemo {

VelocityModuleViewModel::VelocityModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent) {
    makeParameterControls(this, controls.offset, controls.randomAdd, controls.min, controls.max);
    using P = VelocityModuleParameter;
    // Rand Add binds to the kernel's randAdd entry; each of the others binds to the parameter of
    // the same name.
    bindParameterObservers<P>(*module(), {{P::on, on()},
                                          {P::offset, controls.offset},
                                          {P::randAdd, controls.randomAdd},
                                          {P::min, controls.min},
                                          {P::max, controls.max}});
}

} // namespace vemo
