#pragma once

#include "VemoLibrary/main/ModuleViewModel.h"

namespace vemo {

/// The Macro Button editor's model: the on/off state its signal follows (flipped by the push
/// button) and the smoothing of the change.
class MacroButtonModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* macro READ macro CONSTANT)
    Q_PROPERTY(AUParameterViewModel* smooth READ smooth CONSTANT)

public:
    explicit MacroButtonModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* macro() const { return macroModel; }
    AUParameterViewModel* smooth() const { return smoothModel; }

private:
    AUParameterViewModel* const macroModel = new AUParameterViewModel(this);
    AUParameterViewModel* const smoothModel = new AUParameterViewModel(this);
};

} // namespace vemo
