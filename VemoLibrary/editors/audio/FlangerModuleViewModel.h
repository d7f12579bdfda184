/*
 * Declares the Flanger editor's view model, which hands QML four constant parameter controls. The
 * factory creates it and its constructor binds the controls.
 */
#pragma once

#include "VemoLibrary/main/ModuleViewModel.h"

namespace vemo {

/// The Flanger editor's model: Delay and Feedback (also the pad's axes), Rate and Mix.
class FlangerModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* delay READ delay CONSTANT)
    Q_PROPERTY(AUParameterViewModel* rate READ rate CONSTANT)
    Q_PROPERTY(AUParameterViewModel* feedback READ feedback CONSTANT)
    Q_PROPERTY(AUParameterViewModel* mix READ mix CONSTANT)

public:
    explicit FlangerModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* delay() const { return delayControl; }
    AUParameterViewModel* rate() const { return rateControl; }
    AUParameterViewModel* feedback() const { return feedbackControl; }
    AUParameterViewModel* mix() const { return mixControl; }

private:
    // Created by default member initializers with this as Qt parent, so each control exists before
    // the constructor binds it and Qt deletes it with the view model.
    AUParameterViewModel* const delayControl = new AUParameterViewModel(this);
    AUParameterViewModel* const rateControl = new AUParameterViewModel(this);
    AUParameterViewModel* const feedbackControl = new AUParameterViewModel(this);
    AUParameterViewModel* const mixControl = new AUParameterViewModel(this);
};

} // namespace vemo
