/*
 * Connects the Euclid editor to its module. The constructor makes the eight rhythm controls and
 * binds each of them, with the power control, to its kernel parameter. pull copies the kernel's
 * pattern and step once a display frame and hands them to show. show stores them and emits only
 * the signals whose values moved, and geometry and views read the stored copy through pattern().
 */
#include "VemoLibrary/editors/midi/EuclidModuleViewModel.h"

#include "VemoLibrary/editors/midi/ParameterControls.h"
#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/midi/EuclidModuleParameters.h"

namespace vemo {

EuclidModuleViewModel::EuclidModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent) {
    makeParameterControls(this, controls.sync, controls.gate, controls.pulses, controls.steps,
                          controls.rotate, controls.accents, controls.shift, controls.velocity);
    using P = EuclidModuleParameter;
    bindParameterObservers<P>(*module(), {{P::on, on()},
                                          {P::sync, controls.sync},
                                          {P::gate, controls.gate},
                                          {P::pulses, controls.pulses},
                                          {P::steps, controls.steps},
                                          {P::rotate, controls.rotate},
                                          {P::accents, controls.accents},
                                          {P::shift, controls.shift},
                                          {P::velocity, controls.velocity}});
}

void EuclidModuleViewModel::pull() {
    const auto& adapter = module()->adapter();
    if (!adapter) return;
    // Record ID 0 carries an EuclidModuleData; the cast below relies on that layout.
    const void* record = adapter->pullMetadataWithID(0);
    if (!record) return;
    const auto& data = *static_cast<const EuclidModuleData*>(record);
    show({data.currentStep, data.numberOfSteps, data.encodedPattern});
}

void EuclidModuleViewModel::show(const EuclidPattern& pattern) {
    // Both flags are computed before shown is overwritten. A step that advances inside an
    // unchanged pattern emits only currentStepChanged, so the dots are not rebuilt.
    const bool stepChanged = pattern.currentStep != shown.currentStep;
    const bool newPattern = pattern.numberOfSteps != shown.numberOfSteps ||
                            pattern.encodedPattern != shown.encodedPattern;
    shown = pattern;
    if (newPattern) Q_EMIT patternChanged();
    if (stepChanged) Q_EMIT currentStepChanged();
}

} // namespace vemo
