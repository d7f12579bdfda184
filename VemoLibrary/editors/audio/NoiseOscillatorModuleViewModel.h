/*
 * Declares the Noise Oscillator editor's model, with a noise-type control and a level control,
 * each a child of this object.
 */
#pragma once

#include "VemoLibrary/controls/ListAUParameterViewModel.h"
#include "VemoLibrary/main/ModuleViewModel.h"
#include "core/kernels/audio/NoiseOscillatorModuleParameters.h"

namespace vemo {

/// The Noise Oscillator editor's model: the noise type list and the level.
class NoiseOscillatorModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* type READ type CONSTANT)
    Q_PROPERTY(AUParameterViewModel* level READ level CONSTANT)

public:
    explicit NoiseOscillatorModuleViewModel(const State& state, QObject* parent = nullptr);

    // Returned as the plain control type, although the object is the list-backed subclass.
    AUParameterViewModel* type() const { return typeControl; }
    AUParameterViewModel* level() const { return levelControl; }

private:
    // A list control built over the noise type's item table, so the view can offer the type's
    // choices by name.
    ListAUParameterViewModel<NoiseOscillatorModuleParameterTypeItem>* const typeControl =
        new ListAUParameterViewModel<NoiseOscillatorModuleParameterTypeItem>(this);
    AUParameterViewModel* const levelControl = new AUParameterViewModel(this);
};

} // namespace vemo
