#pragma once

#include "VemoLibrary/main/ModuleViewModel.h"

namespace vemo {

/// The Audio-to-Mod editor's model: its one Depth control. The module is a modulator, so the
/// base also holds its targets.
class AudioToModModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* depth READ depth CONSTANT)

public:
    explicit AudioToModModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* depth() const { return depthModel; }

private:
    AUParameterViewModel* const depthModel = new AUParameterViewModel(this);
};

} // namespace vemo
