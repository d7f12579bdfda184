/*
 * Declares the Volume editor model, which exposes its two parameter controls as constant QML
 * properties.
 */
#pragma once

#include "VemoLibrary/main/ModuleViewModel.h"

namespace vemo {

/// The Volume editor's model: Volume and Gain, both in decibels.
class VolumeModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* volume READ volume CONSTANT)
    Q_PROPERTY(AUParameterViewModel* gain READ gain CONSTANT)

public:
    explicit VolumeModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* volume() const { return volumeControl; }
    AUParameterViewModel* gain() const { return gainControl; }

private:
    // Both are made during construction with the model as their Qt parent and are never replaced,
    // so the CONSTANT properties hold.
    AUParameterViewModel* const volumeControl = new AUParameterViewModel(this);
    AUParameterViewModel* const gainControl = new AUParameterViewModel(this);
};

} // namespace vemo
