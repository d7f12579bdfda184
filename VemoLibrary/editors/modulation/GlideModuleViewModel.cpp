/*
 * Binds the Glide module's On, Mode, Interval and Trigger parameters to their view models.
 */
#include "VemoLibrary/editors/modulation/GlideModuleViewModel.h"

#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/modulation/GlideModuleParameters.h"

namespace vemo {

GlideModuleViewModel::GlideModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent) {
    using P = GlideModuleParameter;
    bindParameterObservers<P>(*module(), {{P::on, on()},
                                          {P::mode, modeModel},
                                          {P::interval, intervalModel},
                                          {P::trigger, triggerModel}});
}

} // namespace vemo
