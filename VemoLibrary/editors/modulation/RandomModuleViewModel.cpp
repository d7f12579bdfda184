/*
 * Builds the Random editor's model. It binds the eleven parameter models and the base on() model
 * to the module's parameters, creates a bipolar oscilloscope for the module, and turns Sync's
 * index changes into rateOrOffsetChanged so QML reads the rate dial's target again.
 */
#include "VemoLibrary/editors/modulation/RandomModuleViewModel.h"

#include "VemoLibrary/editors/modulation/ModulatorRate.h"
#include "VemoLibrary/model/VemoModule.h"

namespace vemo {

// module() can be called in the initializer list because the ModuleViewModel base is fully built
// before any member.
RandomModuleViewModel::RandomModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent),
      scope(new ModulatorOscilloscopeViewModel(module(), /*isBipolar*/ true, this)) {
    using P = RandomModuleParameter;
    bindParameterObservers<P>(*module(), {{P::on, on()},
                                          {P::mode, modeModel},
                                          {P::sync, syncModel},
                                          {P::rate, rateModel},
                                          {P::offset, offsetModel},
                                          {P::tilt, tiltModel},
                                          {P::smooth, smoothModel},
                                          {P::phase, phaseModel},
                                          {P::depth, depthModel},
                                          {P::bias, biasModel},
                                          {P::cycles, cyclesModel},
                                          {P::trigger, triggerModel}});
    // Without this connection QML would keep showing the old parameter after Sync changes, since
    // rateOrOffset is chosen on each read.
    connect(syncModel, &ParameterViewModel::selectedIndexChanged, this,
            &RandomModuleViewModel::rateOrOffsetChanged);
}

AUParameterViewModel* RandomModuleViewModel::rateOrOffset() const {
    return rateOfTheMoment(syncModel, rateModel, offsetModel);
}

} // namespace vemo
