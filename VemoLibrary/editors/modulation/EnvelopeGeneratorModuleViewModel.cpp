/*
 * Binds the Envelope Generator's thirteen parameters to their view models.
 */
#include "VemoLibrary/editors/modulation/EnvelopeGeneratorModuleViewModel.h"

#include "VemoLibrary/model/VemoModule.h"

namespace vemo {

EnvelopeGeneratorModuleViewModel::EnvelopeGeneratorModuleViewModel(const State& state,
                                                                   QObject* parent)
    : ModuleViewModel(state, parent) {
    using P = EnvelopeGeneratorModuleParameter;
    // The parameters are numbered 1 to 3 and the arrays are indexed 0 to 2. Binding, say, time2 to
    // the wrong slot would make one segment's control edit another segment.
    bindParameterObservers<P>(*module(), {{P::on, on()},
                                          {P::mode, modeModel},
                                          {P::time1, times[0]},
                                          {P::time2, times[1]},
                                          {P::time3, times[2]},
                                          {P::level1, levels[0]},
                                          {P::level2, levels[1]},
                                          {P::level3, levels[2]},
                                          {P::slope1, slopes[0]},
                                          {P::slope2, slopes[1]},
                                          {P::slope3, slopes[2]},
                                          {P::legato, legatoModel},
                                          {P::biased, biasedModel}});
}

} // namespace vemo
