/*
 * Declares the Multiply-Add editor's model, which QML reads through three constant properties, one
 * per operand. Each operand control is created with the model as its QObject parent, so it lives
 * as long as the model.
 */
#pragma once

#include "VemoLibrary/main/ModuleViewModel.h"

namespace vemo {

/// The Multiply-Add editor's model: the operands of A × B + C.
class MultiplyAddModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* operandA READ operandA CONSTANT)
    Q_PROPERTY(AUParameterViewModel* operandB READ operandB CONSTANT)
    Q_PROPERTY(AUParameterViewModel* operandC READ operandC CONSTANT)

public:
    explicit MultiplyAddModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* operandA() const { return operandAModel; }
    AUParameterViewModel* operandB() const { return operandBModel; }
    AUParameterViewModel* operandC() const { return operandCModel; }

private:
    // The pointers are const and set once at construction, which lets the properties be declared
    // CONSTANT.
    AUParameterViewModel* const operandAModel = new AUParameterViewModel(this);
    AUParameterViewModel* const operandBModel = new AUParameterViewModel(this);
    AUParameterViewModel* const operandCModel = new AUParameterViewModel(this);
};

} // namespace vemo
