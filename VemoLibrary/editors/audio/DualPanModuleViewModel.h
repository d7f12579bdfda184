/*
 * Declares the Dual Pan editor's view model, which exposes two constant pan controls to QML and is
 * made by its factory.
 */
#pragma once

#include "VemoLibrary/main/ModuleViewModel.h"

namespace vemo {

/// The Dual Pan editor's model: the Left and Right pan controls.
class DualPanModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* left READ left CONSTANT)
    Q_PROPERTY(AUParameterViewModel* right READ right CONSTANT)

public:
    explicit DualPanModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* left() const { return leftControl; }
    AUParameterViewModel* right() const { return rightControl; }

private:
    // Initialized with this once the ModuleViewModel base is built, so each control is a Qt child
    // deleted with the view model.
    AUParameterViewModel* const leftControl = new AUParameterViewModel(this);
    AUParameterViewModel* const rightControl = new AUParameterViewModel(this);
};

} // namespace vemo
