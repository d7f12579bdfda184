#pragma once

#include "VemoLibrary/controls/AUParameterViewModel.h"
#include "VemoLibrary/editors/midi/EuclidPattern.h"
#include "VemoLibrary/main/ModuleViewModel.h"

namespace vemo {

/// The Euclid editor's model: the rhythm's controls and the pattern the kernel plays, read once a
/// display frame. Main thread only.
class EuclidModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* sync READ sync CONSTANT)
    Q_PROPERTY(AUParameterViewModel* gate READ gate CONSTANT)
    Q_PROPERTY(AUParameterViewModel* pulses READ pulses CONSTANT)
    Q_PROPERTY(AUParameterViewModel* steps READ steps CONSTANT)
    Q_PROPERTY(AUParameterViewModel* rotate READ rotate CONSTANT)
    Q_PROPERTY(AUParameterViewModel* accents READ accents CONSTANT)
    Q_PROPERTY(AUParameterViewModel* shift READ shift CONSTANT)
    Q_PROPERTY(AUParameterViewModel* velocity READ velocity CONSTANT)
    /// The step being played, as the kernel last reported it; negative before beat 0.
    Q_PROPERTY(int currentStep READ currentStep NOTIFY currentStepChanged)
    Q_PROPERTY(int numberOfSteps READ numberOfSteps NOTIFY patternChanged)

public:
    explicit EuclidModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* sync() const { return controls.sync; }
    AUParameterViewModel* gate() const { return controls.gate; }
    AUParameterViewModel* pulses() const { return controls.pulses; }
    AUParameterViewModel* steps() const { return controls.steps; }
    AUParameterViewModel* rotate() const { return controls.rotate; }
    AUParameterViewModel* accents() const { return controls.accents; }
    AUParameterViewModel* shift() const { return controls.shift; }
    AUParameterViewModel* velocity() const { return controls.velocity; }
    int currentStep() const { return shown.currentStep; }
    int numberOfSteps() const { return shown.numberOfSteps; }
    const EuclidPattern& pattern() const { return shown; }

    /// Copies the kernel's pattern and step (once a display frame); a pull without a record
    /// keeps what is shown.
    Q_INVOKABLE void pull();
    /// Shows this pattern and step, as a pull would.
    void show(const EuclidPattern& pattern);

Q_SIGNALS:
    void currentStepChanged();
    /// The steps or their values changed.
    void patternChanged();

private:
    struct Controls {
        AUParameterViewModel* sync = nullptr;
        AUParameterViewModel* gate = nullptr;
        AUParameterViewModel* pulses = nullptr;
        AUParameterViewModel* steps = nullptr;
        AUParameterViewModel* rotate = nullptr;
        AUParameterViewModel* accents = nullptr;
        AUParameterViewModel* shift = nullptr;
        AUParameterViewModel* velocity = nullptr;
    } controls;
    EuclidPattern shown;
};

} // namespace vemo
