#pragma once

#include "VemoLibrary/controls/FunctionGraphViewModel.h"
#include "VemoLibrary/main/ModuleViewModel.h"
#include "core/kernels/audio/DSOscillatorModuleParameters.h"

#include <optional>

namespace vemo {

/// The DS Oscillator editor's model: phase, shape, harmonics and level, and the graph of one
/// period of the waveform the kernel is producing, starting at its current phase.
class DSOscillatorModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* phase READ phase CONSTANT)
    Q_PROPERTY(AUParameterViewModel* shape READ shape CONSTANT)
    Q_PROPERTY(AUParameterViewModel* harmonics READ harmonics CONSTANT)
    Q_PROPERTY(AUParameterViewModel* level READ level CONSTANT)
    Q_PROPERTY(FunctionGraphViewModelBase* functionGraph READ functionGraph CONSTANT)

public:
    using Graph = FunctionGraphViewModel<std::optional<DSOscillatorModuleData>>;

    explicit DSOscillatorModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* phase() const { return phaseModel; }
    AUParameterViewModel* shape() const { return shapeModel; }
    AUParameterViewModel* harmonics() const { return harmonicsModel; }
    AUParameterViewModel* level() const { return levelModel; }
    FunctionGraphViewModelBase* functionGraph() const { return graph; }

    /// The waveform at x (0...1 across the plot): the kernel's shaping function at the phase
    /// record.phase + x wrapped into [0, 1) (a phase that is not a number reads as just below 1),
    /// for 369.99 Hz and 0.89 times the level.
    static double waveform(const DSOscillatorModuleData& data, double x);

private:
    AUParameterViewModel* phaseModel;
    AUParameterViewModel* shapeModel;
    AUParameterViewModel* harmonicsModel;
    AUParameterViewModel* levelModel;
    Graph* graph;
};

} // namespace vemo
