/*
 * Builds the DS Oscillator editor's four controls and a graph whose puller reads the kernel's
 * DSOscillatorModuleData. waveform turns one record and a plot position into the plotted value.
 */
#include "VemoLibrary/editors/audio/DSOscillatorModuleViewModel.h"

#include "VemoLibrary/editors/audio/OscillatorGraphPhase.h"
#include "VemoLibrary/main/ModuleDataPull.h"
#include "core/engine/ShapingFunctions.h"

#include <limits>

namespace vemo {

DSOscillatorModuleViewModel::DSOscillatorModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent), phaseModel(new AUParameterViewModel(this)),
      shapeModel(new AUParameterViewModel(this)), harmonicsModel(new AUParameterViewModel(this)),
      levelModel(new AUParameterViewModel(this)) {
    // The graph is made in the body, after the controls exist; its puller is tied to this module.
    graph = new Graph(
        moduleDataPuller<DSOscillatorModuleData>(module()),
        [](const std::optional<DSOscillatorModuleData>& data, double x, double) {
            // Without a record every x yields NaN instead of a guessed waveform.
            return data ? waveform(*data, x) : std::numeric_limits<double>::quiet_NaN();
        },
        this);
    using P = DSOscillatorModuleParameter;
    bindParameterObservers<P>(*module(), {{P::on, on()},
                                          {P::phase, phaseModel},
                                          {P::shape, shapeModel},
                                          {P::harmonics, harmonicsModel},
                                          {P::level, levelModel}});
}

double DSOscillatorModuleViewModel::waveform(const DSOscillatorModuleData& data, double x) {
    // The plot position shifts the record's phase, so the plotted period starts where the kernel
    // currently is. The level is scaled by 0.89 before shaping.
    return CDistortionSynthesis(369.99, oscillatorGraphPhase(data.phase, x), data.shape,
                                data.harmonicsInternal, data.level * 0.89);
}

} // namespace vemo
