#pragma once

#include "VemoLibrary/controls/AUParameterViewModel.h"
#include "VemoLibrary/main/ModuleViewModel.h"

namespace vemo {

/// The Panic editor's model: the trigger. The module's parameter 0 is the trigger, not a power
/// switch, so `on` stays unbound. Main thread only.
class PanicModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* panic READ panic CONSTANT)

public:
    explicit PanicModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* panic() const { return controls.panic; }

private:
    struct Controls {
        AUParameterViewModel* panic = nullptr;
    } controls;
};

} // namespace vemo
