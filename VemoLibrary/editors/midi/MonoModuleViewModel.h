#pragma once

#include "VemoLibrary/controls/AUParameterViewModel.h"
#include "VemoLibrary/main/ModuleViewModel.h"

namespace vemo {

/// The Mono editor's model: Mode (Stack or Queue). Main thread only.
class MonoModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* mode READ mode CONSTANT)

public:
    explicit MonoModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* mode() const { return controls.mode; }

private:
    struct Controls {
        AUParameterViewModel* mode = nullptr;
    } controls;
};

} // namespace vemo
