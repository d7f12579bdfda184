/*
 * Builds the Relative Pitch editor's model, binding the module's on, semitones and cents
 * parameters to the base on() model and the two member models.
 */
#include "VemoLibrary/editors/modulation/RelativePitchModuleViewModel.h"

#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/modulation/StaticPitchModuleParameters.h"

namespace vemo {

RelativePitchModuleViewModel::RelativePitchModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent) {
    using P = RelativePitchModuleParameter;
    bindParameterObservers<P>(
        *module(), {{P::on, on()}, {P::semitones, semitonesModel}, {P::cents, centsModel}});
}

} // namespace vemo
