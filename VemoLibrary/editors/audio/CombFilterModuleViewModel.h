/*
 * Declares the Comb Filter view model. Nine parameter view models are exposed as CONSTANT
 * properties. Two derived flags, showsFrequency and showsTimes, read modeModel's selected item;
 * QML re-reads them whenever layoutChanged fires, which the constructor raises on each change of
 * Mode's selected index. Exactly one flag is true for Freq or Time, and neither is true for any
 * other mode.
 */
#pragma once

#include "VemoLibrary/controls/ListAUParameterViewModel.h"
#include "VemoLibrary/main/ModuleViewModel.h"
#include "core/kernels/audio/CombFilterModuleParameters.h"

namespace vemo {

/// The Comb Filter editor's model. The left column follows Mode: "Freq" the frequency dial,
/// "Time" the two times, "Pitch" nothing. Feedback and Feedforward are titled "F-Back" and
/// "F-Forward" on their controls; the parameters keep their names for the host and the help.
class CombFilterModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* mode READ mode CONSTANT)
    Q_PROPERTY(AUParameterViewModel* frequency READ frequency CONSTANT)
    Q_PROPERTY(AUParameterViewModel* leftTime READ leftTime CONSTANT)
    Q_PROPERTY(AUParameterViewModel* rightTime READ rightTime CONSTANT)
    Q_PROPERTY(AUParameterViewModel* blend READ blend CONSTANT)
    Q_PROPERTY(AUParameterViewModel* feedback READ feedback CONSTANT)
    Q_PROPERTY(AUParameterViewModel* feedbackLowPassCutoff READ feedbackLowPassCutoff CONSTANT)
    Q_PROPERTY(AUParameterViewModel* feedforward READ feedforward CONSTANT)
    Q_PROPERTY(AUParameterViewModel* outputHighPassCutoff READ outputHighPassCutoff CONSTANT)
    Q_PROPERTY(bool showsFrequency READ showsFrequency NOTIFY layoutChanged)
    Q_PROPERTY(bool showsTimes READ showsTimes NOTIFY layoutChanged)

public:
    // Must be Latin-1 text, since the constructor turns these into display names with
    // QString::fromLatin1. They replace the parameter names only on the controls.
    static constexpr const char* feedbackTitle = "F-Back";
    static constexpr const char* feedforwardTitle = "F-Forward";

    explicit CombFilterModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* mode() const { return modeModel; }
    AUParameterViewModel* frequency() const { return frequencyModel; }
    AUParameterViewModel* leftTime() const { return leftTimeModel; }
    AUParameterViewModel* rightTime() const { return rightTimeModel; }
    AUParameterViewModel* blend() const { return blendModel; }
    AUParameterViewModel* feedback() const { return feedbackModel; }
    AUParameterViewModel* feedbackLowPassCutoff() const { return feedbackLowPassCutoffModel; }
    AUParameterViewModel* feedforward() const { return feedforwardModel; }
    AUParameterViewModel* outputHighPassCutoff() const { return outputHighPassCutoffModel; }
    // Example: with Mode on Time, this is false and showsTimes is true; with Pitch, both are
    // false.
    bool showsFrequency() const {
        return modeModel->selectedItem() == CombFilterModuleParameterModeItem::freq;
    }
    bool showsTimes() const {
        return modeModel->selectedItem() == CombFilterModuleParameterModeItem::time;
    }

Q_SIGNALS:
    void layoutChanged();

private:
    // Kept as the typed list model rather than the base AUParameterViewModel so the shows
    // functions compare enum items, not indices. The mode property still exposes it as the base
    // type.
    ListAUParameterViewModel<CombFilterModuleParameterModeItem>* modeModel;
    AUParameterViewModel* frequencyModel;
    AUParameterViewModel* leftTimeModel;
    AUParameterViewModel* rightTimeModel;
    AUParameterViewModel* blendModel;
    AUParameterViewModel* feedbackModel;
    AUParameterViewModel* feedbackLowPassCutoffModel;
    AUParameterViewModel* feedforwardModel;
    AUParameterViewModel* outputHighPassCutoffModel;
};

} // namespace vemo
