/*
 * Declares the FM Operator editor's view model: four constant controls for QML, made by the
 * factory and bound in the constructor.
 */
#pragma once

#include "VemoLibrary/main/ModuleViewModel.h"

namespace vemo {

/// The FM Operator editor's model: FM (the dry/FM mix), Intensity, Feedback and Level.
class FMOperatorModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* fm READ fm CONSTANT)
    Q_PROPERTY(AUParameterViewModel* intensity READ intensity CONSTANT)
    Q_PROPERTY(AUParameterViewModel* feedback READ feedback CONSTANT)
    Q_PROPERTY(AUParameterViewModel* level READ level CONSTANT)

public:
    explicit FMOperatorModuleViewModel(const State& state, QObject* parent = nullptr);

    // Holds the kernel's mix parameter, shown under the name fm.
    AUParameterViewModel* fm() const { return fmControl; }
    AUParameterViewModel* intensity() const { return intensityControl; }
    AUParameterViewModel* feedback() const { return feedbackControl; }
    AUParameterViewModel* level() const { return levelControl; }

private:
    // Each control is built by its default member initializer with this as Qt parent, so it exists
    // before the constructor binds it and is deleted with the view model.
    AUParameterViewModel* const fmControl = new AUParameterViewModel(this);
    AUParameterViewModel* const intensityControl = new AUParameterViewModel(this);
    AUParameterViewModel* const feedbackControl = new AUParameterViewModel(this);
    AUParameterViewModel* const levelControl = new AUParameterViewModel(this);
};

} // namespace vemo
