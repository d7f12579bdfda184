#pragma once

#include "VemoLibrary/controls/ListAUParameterViewModel.h"
#include "VemoLibrary/main/ModuleViewModel.h"
#include "core/kernels/modulation/StaticPitchModuleParameters.h"

namespace vemo {

/// The Fixed Pitch editor's model: the mode and the pitch of each mode, a note or a frequency;
/// the editor shows only the pitch of the selected mode.
class FixedPitchModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* mode READ mode CONSTANT)
    Q_PROPERTY(AUParameterViewModel* note READ note CONSTANT)
    Q_PROPERTY(AUParameterViewModel* frequency READ frequency CONSTANT)
    /// The mode is "Note" (else "Freq"): the Note dial shows instead of the Frequency dial.
    Q_PROPERTY(bool showsNote READ showsNote NOTIFY showsNoteChanged)

public:
    explicit FixedPitchModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* mode() const { return modeModel; }
    AUParameterViewModel* note() const { return noteModel; }
    AUParameterViewModel* frequency() const { return frequencyModel; }
    bool showsNote() const;

Q_SIGNALS:
    void showsNoteChanged();

private:
    ListAUParameterViewModel<FixedPitchModuleParameterModeItem>* const modeModel =
        new ListAUParameterViewModel<FixedPitchModuleParameterModeItem>(this);
    AUParameterViewModel* const noteModel = new AUParameterViewModel(this);
    AUParameterViewModel* const frequencyModel = new AUParameterViewModel(this);
};

} // namespace vemo
