/*
 * Declares the Relative Pitch model: two parameter view models, semitones and cents, each created
 * with this object as Qt parent, so both are deleted with it.
 */
#pragma once

#include "VemoLibrary/main/ModuleViewModel.h"

namespace vemo {

/// The Relative Pitch editor's model: the transposition in semitones and cents.
class RelativePitchModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* semitones READ semitones CONSTANT)
    Q_PROPERTY(AUParameterViewModel* cents READ cents CONSTANT)

public:
    // The constructor binds both to the module; the pointers never change afterwards, which
    // matches their CONSTANT properties.
    explicit RelativePitchModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* semitones() const { return semitonesModel; }
    AUParameterViewModel* cents() const { return centsModel; }

private:
    AUParameterViewModel* const semitonesModel = new AUParameterViewModel(this);
    AUParameterViewModel* const centsModel = new AUParameterViewModel(this);
};

} // namespace vemo
