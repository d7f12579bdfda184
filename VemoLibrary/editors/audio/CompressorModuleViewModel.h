/*
 * Declares the Compressor view model. All parameter view models and the meter are created in the
 * constructor, parented to this object and never reassigned, so every property can be CONSTANT.
 */
#pragma once

#include "VemoLibrary/editors/audio/CompressorGainReduction.h"
#include "VemoLibrary/main/ModuleViewModel.h"

namespace vemo {

/// The Compressor editor's model: its seven controls, "GR Reset" (not shown: the meter's peak
/// text triggers it) and the gain reduction meter's model.
class CompressorModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* threshold READ threshold CONSTANT)
    Q_PROPERTY(AUParameterViewModel* ratio READ ratio CONSTANT)
    Q_PROPERTY(AUParameterViewModel* knee READ knee CONSTANT)
    Q_PROPERTY(AUParameterViewModel* makeUp READ makeUp CONSTANT)
    Q_PROPERTY(AUParameterViewModel* attack READ attack CONSTANT)
    Q_PROPERTY(AUParameterViewModel* release READ release CONSTANT)
    Q_PROPERTY(AUParameterViewModel* mix READ mix CONSTANT)
    Q_PROPERTY(GainReductionMeterViewModel* gainReduction READ gainReduction CONSTANT)

public:
    explicit CompressorModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* threshold() const { return thresholdModel; }
    AUParameterViewModel* ratio() const { return ratioModel; }
    AUParameterViewModel* knee() const { return kneeModel; }
    AUParameterViewModel* makeUp() const { return makeUpModel; }
    AUParameterViewModel* attack() const { return attackModel; }
    AUParameterViewModel* release() const { return releaseModel; }
    AUParameterViewModel* mix() const { return mixModel; }
    // A C++ accessor only, not a QML property; the meter holds the same view model for its reset.
    AUParameterViewModel* gainReductionReset() const { return resetModel; }
    GainReductionMeterViewModel* gainReduction() const { return meter; }

private:
    AUParameterViewModel* thresholdModel;
    AUParameterViewModel* ratioModel;
    AUParameterViewModel* kneeModel;
    AUParameterViewModel* makeUpModel;
    AUParameterViewModel* attackModel;
    AUParameterViewModel* releaseModel;
    AUParameterViewModel* mixModel;
    // Must stay declared before meter, because the constructor passes it to the meter's
    // initialiser.
    AUParameterViewModel* resetModel;
    // Exposed to QML as its base type GainReductionMeterViewModel through gainReduction.
    CompressorGainReduction* meter;
};

} // namespace vemo
