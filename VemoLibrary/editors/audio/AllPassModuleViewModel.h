#pragma once

#include "VemoLibrary/controls/ListAUParameterViewModel.h"
#include "VemoLibrary/main/ModuleViewModel.h"
#include "core/kernels/audio/AllPassModuleParameters.h"

namespace vemo {

/// The All Pass editor's model: the filter order, its frequency and its Q. Q is shown only for
/// the second-order filter.
class AllPassModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* type READ type CONSTANT)
    Q_PROPERTY(AUParameterViewModel* frequency READ frequency CONSTANT)
    Q_PROPERTY(AUParameterViewModel* q READ q CONSTANT)
    /// "2-Pole": Q below the frequency; otherwise the frequency sits lower and Q's place is empty.
    Q_PROPERTY(bool showsQ READ showsQ NOTIFY layoutChanged)

public:
    explicit AllPassModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* type() const { return typeModel; }
    AUParameterViewModel* frequency() const { return frequencyModel; }
    AUParameterViewModel* q() const { return qModel; }
    bool showsQ() const {
        return typeModel->selectedItem() == AllPassModuleParameterTypeItem::twoPole;
    }

Q_SIGNALS:
    void layoutChanged();

private:
    ListAUParameterViewModel<AllPassModuleParameterTypeItem>* typeModel;
    AUParameterViewModel* frequencyModel;
    AUParameterViewModel* qModel;
};

} // namespace vemo
