/*
 * Builds the VA Oscillator editor's model. It binds waveform, phase, shape, sync, level and ring,
 * and tells the view which dial the selected waveform takes. It also draws one cycle of the
 * kernel's waveform from pulled module data, lifted by a per-waveform offset and clamped to
 * −1...1.
 */
#include "VemoLibrary/editors/audio/VAOscillatorModuleViewModel.h"

#include "VemoLibrary/editors/audio/OscillatorGraphPhase.h"
#include "VemoLibrary/main/ModuleDataPull.h"
#include "core/engine/ShapingFunctions.h"

#include <algorithm>
#include <limits>

namespace vemo {

VAOscillatorModuleViewModel::VAOscillatorModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent),
      waveformModel(new ListAUParameterViewModel<VAOscillatorModuleParameterWaveformItem>(this)),
      phaseModel(new AUParameterViewModel(this)), shapeModel(new AUParameterViewModel(this)),
      syncModel(new AUParameterViewModel(this)), levelModel(new AUParameterViewModel(this)),
      ringModel(new AUParameterViewModel(this)) {
    graph = new Graph(
        moduleDataPuller<VAOscillatorModuleData>(module()),
        [](const std::optional<VAOscillatorModuleData>& data, double x, double step) {
            // Without a record every point is NaN; with one, the pixel step goes through as the
            // waveform's step argument.
            return data ? graphValue(*data, x, step) : std::numeric_limits<double>::quiet_NaN();
        },
        this);
    using P = VAOscillatorModuleParameter;
    bindParameterObservers<P>(*module(), {{P::on, on()},
                                          {P::waveform, waveformModel},
                                          {P::phase, phaseModel},
                                          {P::shape, shapeModel},
                                          {P::sync, syncModel},
                                          {P::level, levelModel},
                                          {P::ring, ringModel}});
    // layoutChanged follows every waveform index change, so availableControl is reread even when
    // the chosen dial stays the same.
    connect(waveformModel, &ParameterViewModel::selectedIndexChanged, this,
            &VAOscillatorModuleViewModel::layoutChanged);
}

VAOscillatorModuleViewModel::Control VAOscillatorModuleViewModel::controlOf(int waveformIndex) {
    using W = VAOscillatorModuleParameterWaveformItem;
    // Indices matching no case, including ones outside the list, fall through to the default and
    // give None.
    switch (static_cast<W>(waveformIndex)) {
    case W::sawtooth:
    case W::sine:
    case W::square:
    case W::triangle:
        return Control::Sync;
    case W::bipolarSquarePulse:
    case W::rectangle:
    case W::trapezoid:
    case W::triangleSawtooth:
    case W::triangularPulse:
        return Control::Shape;
    default:
        return Control::None;
    }
}

double VAOscillatorModuleViewModel::graphOffset(int64_t waveformIndex, double shapeOrSync) {
    using W = VAOscillatorModuleParameterWaveformItem;
    switch (static_cast<W>(waveformIndex)) {
    case W::fullWaveRectifiedSine:
        // The two rectified sines get fixed lifts that do not depend on shape or sync.
        return 0.27323954473516276;
    case W::halfWaveRectifiedSine:
        return -0.3633802276324186;
    case W::rectangle:
        // The rectangle's lift follows the shape: 0.25 gives −0.5, 0.5 gives 0 and 0.75 gives 0.5.
        return 2.0 * shapeOrSync - 1.0;
    case W::triangularPulse:
        // A shape of 0.5 gives −0.495; 0 gives no lift.
        return -0.99 * shapeOrSync;
    default:
        return 0.0;
    }
}

double VAOscillatorModuleViewModel::graphValue(const VAOscillatorModuleData& data, double x,
                                               double step) {
    // Guards the cast and the kernel call below, so an index outside 0...13 draws a flat line at 0
    // rather than NaN.
    if (data.waveformIndex < 0 || data.waveformIndex > 13) return 0.0;
    const double t = oscillatorGraphPhase(data.phase, x);
    const double v =
        CVAOscillatorWaveform(static_cast<int>(data.waveformIndex), t, step, data.shapeOrSync) +
        graphOffset(data.waveformIndex, data.shapeOrSync);
    // The clamp comes before the level: v = 1.3 at level 0.5 gives 0.5, not 0.65.
    return data.level * std::clamp(v, -1.0, 1.0);
}

} // namespace vemo
