/*
 * Declares the Ring Mod editor's model, which hands QML a constant Frequency and Character control
 * beside the base model's on switch.
 */
#pragma once

#include "VemoLibrary/main/ModuleViewModel.h"

namespace vemo {

/// The Ring Mod editor's model: Frequency and Character.
class RingModModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* frequency READ frequency CONSTANT)
    Q_PROPERTY(AUParameterViewModel* character READ character CONSTANT)

public:
    explicit RingModModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* frequency() const { return frequencyControl; }
    AUParameterViewModel* character() const { return characterControl; }

private:
    // Both controls are parented to the model, so Qt deletes them with it, and they exist before
    // the constructor binds them.
    AUParameterViewModel* const frequencyControl = new AUParameterViewModel(this);
    AUParameterViewModel* const characterControl = new AUParameterViewModel(this);
};

} // namespace vemo
