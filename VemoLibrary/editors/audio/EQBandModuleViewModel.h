#pragma once

#include "VemoLibrary/controls/ListAUParameterViewModel.h"
#include "VemoLibrary/main/ModuleViewModel.h"
#include "core/kernels/audio/EQBandModuleParameters.h"

namespace vemo {

/// The EQ Band editor's model: the filter type list, Frequency, Gain and Q. Gain is offered only
/// for the types that use it (bell and shelves); hidden, it stays bound and keeps its value.
class EQBandModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* type READ type CONSTANT)
    Q_PROPERTY(AUParameterViewModel* frequency READ frequency CONSTANT)
    Q_PROPERTY(AUParameterViewModel* gain READ gain CONSTANT)
    Q_PROPERTY(AUParameterViewModel* q READ q CONSTANT)
    /// Whether the selected type uses Gain.
    Q_PROPERTY(bool showsGain READ showsGain NOTIFY showsGainChanged)

public:
    explicit EQBandModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* type() const { return typeControl; }
    AUParameterViewModel* frequency() const { return frequencyControl; }
    AUParameterViewModel* gain() const { return gainControl; }
    AUParameterViewModel* q() const { return qControl; }
    bool showsGain() const { return typeUsesGain(typeControl->selectedItem()); }

    /// Bell, Low Shelf and High Shelf.
    static bool typeUsesGain(EQBandModuleParameterTypeItem type);

Q_SIGNALS:
    void showsGainChanged();

private:
    ListAUParameterViewModel<EQBandModuleParameterTypeItem>* const typeControl =
        new ListAUParameterViewModel<EQBandModuleParameterTypeItem>(this);
    AUParameterViewModel* const frequencyControl = new AUParameterViewModel(this);
    AUParameterViewModel* const gainControl = new AUParameterViewModel(this);
    AUParameterViewModel* const qControl = new AUParameterViewModel(this);
};

} // namespace vemo
