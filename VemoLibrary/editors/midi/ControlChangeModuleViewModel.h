/*
 * Declares the Control Change editor model. It exposes three parameter controls as constant QML
 * properties, read from a private struct.
 */
#pragma once

#include "VemoLibrary/controls/AUParameterViewModel.h"
#include "VemoLibrary/main/ModuleViewModel.h"

namespace vemo {

/// The Control Change editor's model: the channel, the controller number and the value it sends.
/// Main thread only.
class ControlChangeModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* channel READ channel CONSTANT)
    Q_PROPERTY(AUParameterViewModel* ccNumber READ ccNumber CONSTANT)
    Q_PROPERTY(AUParameterViewModel* value READ value CONSTANT)

public:
    explicit ControlChangeModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* channel() const { return controls.channel; }
    AUParameterViewModel* ccNumber() const { return controls.ccNumber; }
    AUParameterViewModel* value() const { return controls.value; }

private:
    // Each pointer starts null and is set once in the constructor, and nothing replaces it
    // afterwards, as the CONSTANT properties need.
    struct Controls {
        AUParameterViewModel* channel = nullptr;
        AUParameterViewModel* ccNumber = nullptr;
        // Exposed as the value property; the on switch the constructor binds comes from
        // ModuleViewModel's on().
        AUParameterViewModel* value = nullptr;
    } controls;
};

} // namespace vemo
