/*
 * Connects the Mid-Side module's parameters to its editor's controls.
 */
#include "VemoLibrary/editors/audio/MidSideModuleViewModel.h"

#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/audio/StereoLevelModuleParameters.h"

namespace vemo {

MidSideModuleViewModel::MidSideModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent) {
    using P = MidSideModuleParameter;
    // The On switch and the one balance control, keyed by their parameter ids.
    bindParameterObservers<P>(*module(), {{P::on, on()}, {P::midSide, midSideControl}});
}

} // namespace vemo
