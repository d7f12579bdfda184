/*
 * Builds the Rectifier editor's model. It binds on, rectify and DC offset to their controls and
 * feeds a function graph with pulled module data, drawing one sine period through CRectifier.
 */
#include "VemoLibrary/editors/audio/RectifierModuleViewModel.h"

#include "VemoLibrary/main/ModuleDataPull.h"
#include "core/engine/ShapingFunctions.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace vemo {

RectifierModuleViewModel::RectifierModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent), rectifyModel(new AUParameterViewModel(this)),
      dcOffsetModel(new AUParameterViewModel(this)) {
    graph = new Graph(
        moduleDataPuller<RectifierModuleData>(module()),
        [](const std::optional<RectifierModuleData>& data, double x, double) {
            // Without a record, every point of the graph is NaN.
            return data ? curve(*data, x) : std::numeric_limits<double>::quiet_NaN();
        },
        this);
    using P = RectifierModuleParameter;
    bindParameterObservers<P>(
        *module(), {{P::on, on()}, {P::rectify, rectifyModel}, {P::dcOffset, dcOffsetModel}});
}

double RectifierModuleViewModel::curve(const RectifierModuleData& data, double x) {
    // At x = 0.25 the sine gives 1 and at x = 0.75 it gives −1, so both halves of the period reach
    // CRectifier.
    return CRectifier(std::sin(2.0 * std::numbers::pi * x), data.rectify, data.dcOffset);
}

} // namespace vemo
