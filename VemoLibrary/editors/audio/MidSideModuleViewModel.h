/*
 * Declares the Mid-Side editor's model, which exposes one control to QML alongside the inherited
 * On switch.
 */
#pragma once

#include "VemoLibrary/main/ModuleViewModel.h"

namespace vemo {

/// The Mid-Side editor's model: its one balance control.
class MidSideModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* midSide READ midSide CONSTANT)

public:
    explicit MidSideModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* midSide() const { return midSideControl; }

private:
    // Owned through Qt parenting; the const pointer keeps the same control for the view model's
    // whole life.
    AUParameterViewModel* const midSideControl = new AUParameterViewModel(this);
};

} // namespace vemo
