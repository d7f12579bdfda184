#pragma once

#include "VemoLibrary/controls/ListAUParameterViewModel.h"
#include "VemoLibrary/main/ModuleViewModel.h"
#include "core/kernels/audio/VAFilterModuleParameters.h"

namespace vemo {

/// The VA Filter editor's model: the filter type list, Cutoff (Frequency), Resonance and Drive.
/// Drive is offered only for the ladder ("A") types; hidden, it stays bound and keeps its value.
class VAFilterModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* type READ type CONSTANT)
    Q_PROPERTY(AUParameterViewModel* frequency READ frequency CONSTANT)
    Q_PROPERTY(AUParameterViewModel* resonance READ resonance CONSTANT)
    Q_PROPERTY(AUParameterViewModel* drive READ drive CONSTANT)
    /// Whether the selected type has Drive.
    Q_PROPERTY(bool showsDrive READ showsDrive NOTIFY showsDriveChanged)

public:
    explicit VAFilterModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* type() const { return typeControl; }
    AUParameterViewModel* frequency() const { return frequencyControl; }
    AUParameterViewModel* resonance() const { return resonanceControl; }
    AUParameterViewModel* drive() const { return driveControl; }
    bool showsDrive() const { return typeHasDrive(typeControl->selectedIndex()); }

    /// Items 0 ... 5 ("LP 12dB A" ... "HP 24dB A"); no index outside the list.
    static bool typeHasDrive(int typeIndex);

Q_SIGNALS:
    void showsDriveChanged();

private:
    ListAUParameterViewModel<VAFilterModuleParameterTypeItem>* const typeControl =
        new ListAUParameterViewModel<VAFilterModuleParameterTypeItem>(this);
    AUParameterViewModel* const frequencyControl = new AUParameterViewModel(this);
    AUParameterViewModel* const resonanceControl = new AUParameterViewModel(this);
    AUParameterViewModel* const driveControl = new AUParameterViewModel(this);
};

} // namespace vemo
