/*
 * Builds the amp envelope editor's view models, each owned by this object, and binds them together
 * with the on switch to their module parameters.
 */
#include "VemoLibrary/editors/audio/AmpEnvelopeModuleViewModel.h"

#include "VemoLibrary/model/VemoModule.h"

namespace vemo {

AmpEnvelopeModuleViewModel::AmpEnvelopeModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent),
      typeModel(new ListAUParameterViewModel<AmpEnvelopeModuleParameterTypeItem>(this)),
      attackModel(new AUParameterViewModel(this)), decayModel(new AUParameterViewModel(this)),
      sustainModel(new AUParameterViewModel(this)), releaseModel(new AUParameterViewModel(this)),
      legatoModel(new AUParameterViewModel(this)) {
    using P = AmpEnvelopeModuleParameter;
    // on() comes from the base class and the rest are created above, so each listed parameter is
    // paired with a model that already exists.
    bindParameterObservers<P>(*module(), {{P::on, on()},
                                          {P::type, typeModel},
                                          {P::attack, attackModel},
                                          {P::decay, decayModel},
                                          {P::sustain, sustainModel},
                                          {P::release, releaseModel},
                                          {P::legato, legatoModel}});
    // Type selection changes raise layoutChanged, so anything bound to it is read again after the
    // envelope type moves.
    connect(typeModel, &ParameterViewModel::selectedIndexChanged, this,
            &AmpEnvelopeModuleViewModel::layoutChanged);
}

} // namespace vemo
