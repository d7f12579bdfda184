/*
 * Binds the EQ Band's power, type, frequency, gain and Q, and re-announces whether Gain applies
 * whenever the type selection changes.
 */
#include "VemoLibrary/editors/audio/EQBandModuleViewModel.h"

#include "VemoLibrary/model/VemoModule.h"

namespace vemo {

EQBandModuleViewModel::EQBandModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent) {
    using P = EQBandModuleParameter;
    // Connected before binding, so a type set while binding also updates showsGain.
    connect(typeControl, &ParameterViewModel::selectedIndexChanged, this,
            &EQBandModuleViewModel::showsGainChanged);
    bindParameterObservers<P>(*module(), {{P::on, on()},
                                          {P::type, typeControl},
                                          {P::frequency, frequencyControl},
                                          {P::gain, gainControl},
                                          {P::q, qControl}});
}

bool EQBandModuleViewModel::typeUsesGain(EQBandModuleParameterTypeItem type) {
    using T = EQBandModuleParameterTypeItem;
    // Any other type reports false, which hides Gain.
    return type == T::bell || type == T::lowShelf || type == T::highShelf;
}

} // namespace vemo
