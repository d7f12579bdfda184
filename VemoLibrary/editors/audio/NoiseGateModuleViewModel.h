/*
 * Declares the Noise Gate editor's model. It holds six parameter controls and a gain-reduction
 * meter that reads the kernel on its own, and exposes each one to QML as a constant property. All
 * of them are children of this object, so they live and die with it.
 */
#pragma once

#include "VemoLibrary/editors/audio/NoiseGateGainReduction.h"
#include "VemoLibrary/main/ModuleViewModel.h"

namespace vemo {

/// The Noise Gate editor's model: the six gate controls and the gain-reduction meter's model.
class NoiseGateModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* threshold READ threshold CONSTANT)
    Q_PROPERTY(AUParameterViewModel* reduction READ reduction CONSTANT)
    Q_PROPERTY(AUParameterViewModel* hysteresis READ hysteresis CONSTANT)
    Q_PROPERTY(AUParameterViewModel* attack READ attack CONSTANT)
    Q_PROPERTY(AUParameterViewModel* hold READ hold CONSTANT)
    Q_PROPERTY(AUParameterViewModel* release READ release CONSTANT)
    Q_PROPERTY(GainReductionMeterViewModel* gainReduction READ gainReduction CONSTANT)

public:
    // The constructor creates the meter, because it needs the module from the state.
    explicit NoiseGateModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* threshold() const { return thresholdControl; }
    AUParameterViewModel* reduction() const { return reductionControl; }
    AUParameterViewModel* hysteresis() const { return hysteresisControl; }
    AUParameterViewModel* attack() const { return attackControl; }
    AUParameterViewModel* hold() const { return holdControl; }
    AUParameterViewModel* release() const { return releaseControl; }
    // Handed out as the meter base type, so the view sees only the common meter interface.
    GainReductionMeterViewModel* gainReduction() const { return meter; }

private:
    // The controls are created when the object is built, in declaration order, before the
    // constructor body binds them.
    AUParameterViewModel* const thresholdControl = new AUParameterViewModel(this);
    AUParameterViewModel* const reductionControl = new AUParameterViewModel(this);
    AUParameterViewModel* const hysteresisControl = new AUParameterViewModel(this);
    AUParameterViewModel* const attackControl = new AUParameterViewModel(this);
    AUParameterViewModel* const holdControl = new AUParameterViewModel(this);
    AUParameterViewModel* const releaseControl = new AUParameterViewModel(this);
    // Has no default initializer; it is set in the constructor's initializer list, after the
    // controls because it is declared last.
    NoiseGateGainReduction* const meter;
};

} // namespace vemo
