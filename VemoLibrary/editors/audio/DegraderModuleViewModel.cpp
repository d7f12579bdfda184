/*
 * Binds power, clock, bits and mix, and plots degraderGraphValue over the kernel's latest
 * DegraderModuleData record.
 */
#include "VemoLibrary/editors/audio/DegraderModuleViewModel.h"

#include "VemoLibrary/editors/audio/DegraderGraphFunction.h"
#include "VemoLibrary/main/ModuleDataPull.h"

#include <limits>

namespace vemo {

// The controls are parented to this view model, so Qt deletes them with it.
DegraderModuleViewModel::DegraderModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent), clockModel(new AUParameterViewModel(this)),
      bitsModel(new AUParameterViewModel(this)), mixModel(new AUParameterViewModel(this)) {
    graph = new Graph(
        moduleDataPuller<DegraderModuleData>(module()),
        [](const std::optional<DegraderModuleData>& data, double x, double) {
            // A missing record gives NaN at every x instead of plotting a guess.
            return data ? degraderGraphValue(*data, x) : std::numeric_limits<double>::quiet_NaN();
        },
        this);
    using P = DegraderModuleParameter;
    bindParameterObservers<P>(
        *module(),
        {{P::on, on()}, {P::clock, clockModel}, {P::bits, bitsModel}, {P::mix, mixModel}});
}

} // namespace vemo
