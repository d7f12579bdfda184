/*
 * Exposes the Envelope Follower's parameter view models and scope to QML as constant properties;
 * QML cannot create it, so a factory must. Each model is a Qt child of this object, made during
 * construction and bound by the constructor. The properties are CONSTANT because these pointers
 * never change after construction.
 */
#pragma once

#include "VemoLibrary/controls/ListAUParameterViewModel.h"
#include "VemoLibrary/main/ModulatorOscilloscopeViewModel.h"
#include "VemoLibrary/main/ModuleViewModel.h"
#include "core/kernels/modulation/EnvelopeFollowerModuleParameters.h"

namespace vemo {

/// The Envelope Follower editor's model: Mode, Attack, Hold, Release and the scope of its
/// unipolar output (its trace lives as long as this model, across redraws of the view).
class EnvelopeFollowerModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* mode READ mode CONSTANT)
    Q_PROPERTY(AUParameterViewModel* attack READ attack CONSTANT)
    Q_PROPERTY(AUParameterViewModel* hold READ hold CONSTANT)
    Q_PROPERTY(AUParameterViewModel* release READ release CONSTANT)
    Q_PROPERTY(ModulatorOscilloscopeViewModel* oscilloscope READ oscilloscope CONSTANT)

public:
    // Builds the scope and binds On, Mode, Attack, Hold and Release to the module.
    explicit EnvelopeFollowerModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* mode() const { return modeModel; }
    AUParameterViewModel* attack() const { return attackModel; }
    AUParameterViewModel* hold() const { return holdModel; }
    AUParameterViewModel* release() const { return releaseModel; }
    ModulatorOscilloscopeViewModel* oscilloscope() const { return scope; }

private:
    // A list model typed on the mode items, so a selection can be read as an item rather than an
    // index.
    ListAUParameterViewModel<EnvelopeFollowerModuleParameterModeItem>* const modeModel =
        new ListAUParameterViewModel<EnvelopeFollowerModuleParameterModeItem>(this);
    // Parented to this object, so Qt deletes it along with the model.
    AUParameterViewModel* const attackModel = new AUParameterViewModel(this);
    AUParameterViewModel* const holdModel = new AUParameterViewModel(this);
    AUParameterViewModel* const releaseModel = new AUParameterViewModel(this);
    // Set once in the constructor's initialiser list, as a child of this object, so the scope
    // keeps its trace for this model's lifetime.
    ModulatorOscilloscopeViewModel* scope;
};

} // namespace vemo
