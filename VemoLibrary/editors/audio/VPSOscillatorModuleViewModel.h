#pragma once

#include "VemoLibrary/editors/audio/VPSOscillatorGraphModel.h"
#include "VemoLibrary/main/ModuleViewModel.h"

namespace vemo {

/// The VPS Oscillator editor's model: phase, skew, formants and level, and the graph of one
/// cycle of the waveform the kernel is playing, starting at its phase.
class VPSOscillatorModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* phase READ phase CONSTANT)
    Q_PROPERTY(AUParameterViewModel* skew READ skew CONSTANT)
    Q_PROPERTY(AUParameterViewModel* formants READ formants CONSTANT)
    Q_PROPERTY(AUParameterViewModel* level READ level CONSTANT)
    Q_PROPERTY(vemo::VPSOscillatorGraphModel* functionGraph READ functionGraph CONSTANT)

public:
    explicit VPSOscillatorModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* phase() const { return phaseModel; }
    AUParameterViewModel* skew() const { return skewModel; }
    AUParameterViewModel* formants() const { return formantsModel; }
    AUParameterViewModel* level() const { return levelModel; }
    VPSOscillatorGraphModel* functionGraph() const { return graph; }

private:
    AUParameterViewModel* phaseModel;
    AUParameterViewModel* skewModel;
    AUParameterViewModel* formantsModel;
    AUParameterViewModel* levelModel;
    VPSOscillatorGraphModel* graph;
};

} // namespace vemo
