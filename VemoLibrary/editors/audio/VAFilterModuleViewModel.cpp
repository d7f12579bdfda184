/*
 * Builds the VA Filter editor's model, binding type, cutoff, resonance and drive, and deriving
 * Drive's visibility from the type.
 */
#include "VemoLibrary/editors/audio/VAFilterModuleViewModel.h"

#include "VemoLibrary/model/VemoModule.h"

namespace vemo {

VAFilterModuleViewModel::VAFilterModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent) {
    using P = VAFilterModuleParameter;
    // Connected before the binding, so any index change made while binding also reaches
    // showsDriveChanged; it fires even when Drive's visibility stays the same.
    connect(typeControl, &ParameterViewModel::selectedIndexChanged, this,
            &VAFilterModuleViewModel::showsDriveChanged);
    bindParameterObservers<P>(*module(), {{P::on, on()},
                                          {P::type, typeControl},
                                          {P::frequency, frequencyControl},
                                          {P::resonance, resonanceControl},
                                          {P::drive, driveControl}});
}

bool VAFilterModuleViewModel::typeHasDrive(int typeIndex) {
    // An inclusive range, so it holds only while the ladder types sit contiguously between these
    // two enumerators.
    return typeIndex >= static_cast<int>(VAFilterModuleParameterTypeItem::lowPass12A) &&
           typeIndex <= static_cast<int>(VAFilterModuleParameterTypeItem::highPass24A);
}

} // namespace vemo
