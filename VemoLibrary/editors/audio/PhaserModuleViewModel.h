/*
 * Declares the Phaser editor's model, which exposes three parameter controls to QML as constant
 * properties.
 */
#pragma once

#include "VemoLibrary/main/ModuleViewModel.h"

namespace vemo {

/// The Phaser editor's model: Rate and Feedback (also the pad's axes) and Mix.
class PhaserModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* rate READ rate CONSTANT)
    Q_PROPERTY(AUParameterViewModel* feedback READ feedback CONSTANT)
    Q_PROPERTY(AUParameterViewModel* mix READ mix CONSTANT)

public:
    // The constructor binds the controls to the module given by the state.
    explicit PhaserModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* rate() const { return rateControl; }
    AUParameterViewModel* feedback() const { return feedbackControl; }
    AUParameterViewModel* mix() const { return mixControl; }

private:
    // All three controls are children of this object, created before the constructor runs, and
    // never replaced.
    AUParameterViewModel* const rateControl = new AUParameterViewModel(this);
    AUParameterViewModel* const feedbackControl = new AUParameterViewModel(this);
    AUParameterViewModel* const mixControl = new AUParameterViewModel(this);
};

} // namespace vemo
