/*
 * Binds the Level module's power and level parameter to the editor's controls.
 */
#include "VemoLibrary/editors/audio/LevelModuleViewModel.h"

#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/audio/StereoLevelModuleParameters.h"

namespace vemo {

LevelModuleViewModel::LevelModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent) {
    using P = LevelModuleParameter;
    bindParameterObservers<P>(*module(), {{P::on, on()}, {P::level, levelControl}});
}

} // namespace vemo
