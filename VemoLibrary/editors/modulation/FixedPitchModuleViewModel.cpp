/*
 * Binds the Fixed Pitch parameters and reports which pitch control to show.
 */
#include "VemoLibrary/editors/modulation/FixedPitchModuleViewModel.h"

#include "VemoLibrary/model/VemoModule.h"

namespace vemo {

FixedPitchModuleViewModel::FixedPitchModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent) {
    using P = FixedPitchModuleParameter;
    bindParameterObservers<P>(*module(), {{P::on, on()},
                                          {P::mode, modeModel},
                                          {P::note, noteModel},
                                          {P::frequency, frequencyModel}});
    // A change of mode selection can flip showsNote, so it is re-emitted as that property's
    // signal.
    connect(modeModel, &ParameterViewModel::selectedIndexChanged, this,
            &FixedPitchModuleViewModel::showsNoteChanged);
}

bool FixedPitchModuleViewModel::showsNote() const {
    // True only for the note mode item.
    return modeModel->selectedItem() == FixedPitchModuleParameterModeItem::note;
}

} // namespace vemo
