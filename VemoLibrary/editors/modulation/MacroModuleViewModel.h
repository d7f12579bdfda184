#pragma once

#include "VemoLibrary/main/ModuleViewModel.h"

namespace vemo {

/// The Macro editor's model: the one value its signal follows.
class MacroModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* macro READ macro CONSTANT)

public:
    explicit MacroModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* macro() const { return macroModel; }

private:
    AUParameterViewModel* const macroModel = new AUParameterViewModel(this);
};

} // namespace vemo
