/*
 * Builds the MIDI Source editor's model. The constructor wires a function graph and a dot
 * indicator to records pulled from the module's kernel. It then binds the on switch, input, gain,
 * bias and smooth controls to the module's parameters. For each x the graph calls curve with the
 * latest graph record.
 */
#include "VemoLibrary/editors/modulation/MIDISourceModuleViewModel.h"

#include "VemoLibrary/controls/FunctionGraphIndicatorViewModel.h"
#include "VemoLibrary/main/ModuleDataPull.h"
#include "core/engine/ShapingFunctions.h"

#include <limits>

namespace vemo {

namespace {

// NaN is returned for every x when no graph record has arrived, and it fills both coordinates of
// the dot.
constexpr double notDrawn = std::numeric_limits<double>::quiet_NaN();

} // namespace

MIDISourceModuleViewModel::MIDISourceModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent) {
    // A module without a kernel record draws neither the curve nor the dot.
    graph = new Graph(
        moduleDataPuller<MIDISourceModuleGraphData>(module()),
        [](const std::optional<MIDISourceModuleGraphData>& data, double x, double) {
            return data ? curve(*data, x) : notDrawn;
        },
        this);
    indicator = new FunctionGraphIndicatorViewModel<MIDISourceModuleGraphIndicatorData>(
        [pull = moduleDataPuller<MIDISourceModuleGraphIndicatorData>(module(), 1)] {
            // When there is no indicator record, both coordinates are NaN, so the dot is drawn
            // nowhere.
            return pull().value_or(MIDISourceModuleGraphIndicatorData{notDrawn, notDrawn});
        },
        this);
    using P = MIDISourceModuleParameter;
    bindParameterObservers<P>(*module(), {{P::on, on()},
                                          {P::input, inputModel},
                                          {P::gain, gainModel},
                                          {P::bias, biasModel},
                                          {P::smooth, smoothModel}});
    // After binding, which names an unnamed control after its parameter.
    inputModel->setDisplayName(QStringLiteral("Input Source"));
}

double MIDISourceModuleViewModel::curve(const MIDISourceModuleGraphData& data, double x) {
    // The slope s and threshold t come straight from the kernel's record, so the drawn curve uses
    // the values the kernel applies.
    return CSchlickCurveFunction(x, data.s, data.t);
}

} // namespace vemo
