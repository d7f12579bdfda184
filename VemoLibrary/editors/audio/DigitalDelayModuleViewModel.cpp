/*
 * Binds the Digital Delay's parameters, switches the delay-time dial between Time and Offset as
 * Sync changes, and reads the kernel's clip flag from metadata record 0.
 */
#include "VemoLibrary/editors/audio/DigitalDelayModuleViewModel.h"

#include "VemoLibrary/editors/audio/FreeSync.h"
#include "VemoLibrary/model/VemoModule.h"

namespace vemo {

DigitalDelayModuleViewModel::DigitalDelayModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent) {
    using P = DigitalDelayModuleParameter;
    // Connected before binding, so any Sync change made while binding also announces
    // timeOrOffsetChanged.
    connect(syncControl, &ParameterViewModel::selectedIndexChanged, this,
            &DigitalDelayModuleViewModel::timeOrOffsetChanged);
    bindParameterObservers<P>(*module(), {{P::on, on()},
                                          {P::mode, modeControl},
                                          {P::sync, syncControl},
                                          {P::time, timeControl},
                                          {P::offset, offsetControl},
                                          {P::lowCut, lowCutControl},
                                          {P::highCut, highCutControl},
                                          {P::feedback, feedbackControl},
                                          {P::mix, mixControl}});
}

AUParameterViewModel* DigitalDelayModuleViewModel::timeOrOffset() const {
    // Sync index 0 ("Free") gives Time; any other division gives Offset.
    return isFreeSync(syncControl->selectedIndex()) ? timeControl : offsetControl;
}

double DigitalDelayModuleViewModel::clipValue() const {
    // Record 0 is read as DigitalDelayModuleData; a null answer counts as no clip.
    const auto* record =
        static_cast<const DigitalDelayModuleData*>(module()->adapter()->pullMetadataWithID(0));
    // Any nonzero clipped value reads as 1.
    return record != nullptr && record->clipped != 0 ? 1.0 : 0.0;
}

} // namespace vemo
