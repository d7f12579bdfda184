/*
 * Declares the Velocity editor's view model, which gives QML four constant controls: Offset, Rand
 * Add, Min and Max.
 */
#pragma once

#include "VemoLibrary/controls/AUParameterViewModel.h"
#include "VemoLibrary/main/ModuleViewModel.h"

namespace vemo {

/// The Velocity editor's model: Offset, Rand Add, Min and Max. Main thread only.
class VelocityModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* offset READ offset CONSTANT)
    Q_PROPERTY(AUParameterViewModel* randomAdd READ randomAdd CONSTANT)
    Q_PROPERTY(AUParameterViewModel* min READ min CONSTANT)
    Q_PROPERTY(AUParameterViewModel* max READ max CONSTANT)

public:
    explicit VelocityModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* offset() const { return controls.offset; }
    AUParameterViewModel* randomAdd() const { return controls.randomAdd; }
    AUParameterViewModel* min() const { return controls.min; }
    AUParameterViewModel* max() const { return controls.max; }

private:
    // The four pointers are null until the constructor creates them, and nothing else writes them.
    // The getters therefore hand QML the same objects for the model's whole life, as the CONSTANT
    // properties need.
    struct Controls {
        AUParameterViewModel* offset = nullptr;
        AUParameterViewModel* randomAdd = nullptr;
        AUParameterViewModel* min = nullptr;
        AUParameterViewModel* max = nullptr;
    } controls;
};

} // namespace vemo
