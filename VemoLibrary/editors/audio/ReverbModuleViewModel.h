/*
 * Declares the Reverb editor's model, which gives QML one AUParameterViewModel per reverb
 * parameter as a constant property. The controls are made with the object and bound to the module
 * by the constructor.
 */
#pragma once

#include "VemoLibrary/main/ModuleViewModel.h"

namespace vemo {

/// The Reverb editor's model: one control per parameter.
class ReverbModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* predelay READ predelay CONSTANT)
    Q_PROPERTY(AUParameterViewModel* roomSize READ roomSize CONSTANT)
    Q_PROPERTY(AUParameterViewModel* decay READ decay CONSTANT)
    Q_PROPERTY(AUParameterViewModel* reflect READ reflect CONSTANT)
    Q_PROPERTY(AUParameterViewModel* diffuse READ diffuse CONSTANT)
    Q_PROPERTY(AUParameterViewModel* hsfFrequency READ hsfFrequency CONSTANT)
    Q_PROPERTY(AUParameterViewModel* hsfDecayRate READ hsfDecayRate CONSTANT)
    Q_PROPERTY(AUParameterViewModel* mix READ mix CONSTANT)

public:
    // Only the factory makes it, since QML_UNCREATABLE forbids creating it from QML; it binds
    // every control to its module parameter.
    explicit ReverbModuleViewModel(const State& state, QObject* parent = nullptr);

    // The getters hand out pointers that never change, which is what lets each property be
    // CONSTANT without a notify signal.
    AUParameterViewModel* predelay() const { return predelayControl; }
    AUParameterViewModel* roomSize() const { return roomSizeControl; }
    AUParameterViewModel* decay() const { return decayControl; }
    AUParameterViewModel* reflect() const { return reflectControl; }
    AUParameterViewModel* diffuse() const { return diffuseControl; }
    AUParameterViewModel* hsfFrequency() const { return hsfFrequencyControl; }
    AUParameterViewModel* hsfDecayRate() const { return hsfDecayRateControl; }
    AUParameterViewModel* mix() const { return mixControl; }

private:
    // Each control is created in its member initializer with this model as Qt parent. So it exists
    // before the constructor body binds it, and it is deleted along with the model; the const
    // pointer cannot be reseated.
    AUParameterViewModel* const predelayControl = new AUParameterViewModel(this);
    AUParameterViewModel* const roomSizeControl = new AUParameterViewModel(this);
    AUParameterViewModel* const decayControl = new AUParameterViewModel(this);
    AUParameterViewModel* const reflectControl = new AUParameterViewModel(this);
    AUParameterViewModel* const diffuseControl = new AUParameterViewModel(this);
    AUParameterViewModel* const hsfFrequencyControl = new AUParameterViewModel(this);
    AUParameterViewModel* const hsfDecayRateControl = new AUParameterViewModel(this);
    AUParameterViewModel* const mixControl = new AUParameterViewModel(this);
};

} // namespace vemo
