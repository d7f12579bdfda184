/*
 * Builds the LFO model and forwards selection changes to the derived properties that depend on
 * them. Rate-or-offset choice and tilt visibility are recomputed on read. These signals only tell
 * QML to read them again.
 */
#include "VemoLibrary/editors/modulation/LFOModuleViewModel.h"

#include "VemoLibrary/editors/modulation/ModulatorRate.h"
#include "VemoLibrary/model/VemoModule.h"

namespace vemo {

LFOModuleViewModel::LFOModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent),
      scope(new ModulatorOscilloscopeViewModel(module(), /*isBipolar*/ true, this)) {
    using P = LFOModuleParameter;
    bindParameterObservers<P>(*module(), {{P::on, on()},
                                          {P::waveform, waveformModel},
                                          {P::sync, syncModel},
                                          {P::rate, rateModel},
                                          {P::offset, offsetModel},
                                          {P::tilt, tiltModel},
                                          {P::phase, phaseModel},
                                          {P::depth, depthModel},
                                          {P::bias, biasModel},
                                          {P::cycles, cyclesModel},
                                          {P::trigger, triggerModel}});
    // A sync change can switch the rate dial between Rate and Offset, and can change its default
    // values, which share the same signal.
    connect(syncModel, &ParameterViewModel::selectedIndexChanged, this,
            &LFOModuleViewModel::rateOrOffsetChanged);
    connect(waveformModel, &ParameterViewModel::selectedIndexChanged, this,
            &LFOModuleViewModel::showsTiltChanged);
}

AUParameterViewModel* LFOModuleViewModel::rateOrOffset() const {
    // Chooses between Rate and Offset according to the sync model.
    return rateOfTheMoment(syncModel, rateModel, offsetModel);
}

QStringList LFOModuleViewModel::rateDefaultValues() const {
    // Passes one default string together with the sync model to the shared helper.
    return vemo::rateDefaultValues(syncModel, {QStringLiteral("261.6256")});
}

bool LFOModuleViewModel::showsTilt() const {
    // Every waveform except the sine shows Tilt.
    return waveformModel->selectedItem() != LFOModuleParameterWaveformItem::sine;
}

} // namespace vemo
