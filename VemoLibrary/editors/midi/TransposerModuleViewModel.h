/*
 * Declares the Transposer editor's view model, which gives QML one constant Semitones control.
 */
#pragma once

#include "VemoLibrary/controls/AUParameterViewModel.h"
#include "VemoLibrary/main/ModuleViewModel.h"

namespace vemo {

/// The Transposer editor's model: Semitones. Main thread only.
class TransposerModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* semitones READ semitones CONSTANT)

public:
    explicit TransposerModuleViewModel(const State& state, QObject* parent = nullptr);

    // Only the constructor writes this pointer, so QML always gets the same object, as the
    // CONSTANT property requires.
    AUParameterViewModel* semitones() const { return controls.semitones; }

private:
    struct Controls {
        AUParameterViewModel* semitones = nullptr;
    } controls;
};

} // namespace vemo
