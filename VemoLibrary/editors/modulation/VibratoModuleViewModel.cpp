/*
 * Binds the Vibrato module's On, Sync, Rate, Offset and Depth parameters to their view models. It
 * re-announces rateOrOffset whenever Sync's selection changes, so the one rate dial switches
 * between the Rate and Offset models.
 */
#include "VemoLibrary/editors/modulation/VibratoModuleViewModel.h"

#include "VemoLibrary/editors/modulation/ModulatorRate.h"
#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/modulation/VibratoModuleParameters.h"

namespace vemo {

VibratoModuleViewModel::VibratoModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent) {
    using P = VibratoModuleParameter;
    bindParameterObservers<P>(*module(), {{P::on, on()},
                                          {P::sync, syncModel},
                                          {P::rate, rateModel},
                                          {P::offset, offsetModel},
                                          {P::depth, depthModel}});
    // rateOrOffset keeps no state of its own; this signal only makes QML read it again.
    connect(syncModel, &ParameterViewModel::selectedIndexChanged, this,
            &VibratoModuleViewModel::rateOrOffsetChanged);
}

AUParameterViewModel* VibratoModuleViewModel::rateOrOffset() const {
    return rateOfTheMoment(syncModel, rateModel, offsetModel);
}

} // namespace vemo
