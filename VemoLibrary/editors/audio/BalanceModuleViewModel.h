#pragma once

#include "VemoLibrary/main/ModuleViewModel.h"

namespace vemo {

/// The Balance editor's model: the one Pan control.
class BalanceModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* pan READ pan CONSTANT)

public:
    explicit BalanceModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* pan() const { return panModel; }

private:
    AUParameterViewModel* panModel;
};

} // namespace vemo
