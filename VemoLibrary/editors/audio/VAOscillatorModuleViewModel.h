#pragma once

#include "VemoLibrary/controls/FunctionGraphViewModel.h"
#include "VemoLibrary/controls/ListAUParameterViewModel.h"
#include "VemoLibrary/main/ModuleViewModel.h"
#include "core/kernels/audio/VAOscillatorModuleParameters.h"

#include <optional>

namespace vemo {

/// The VA Oscillator editor's model: waveform, phase, shape, sync, level and ring, which of Shape
/// and Sync the selected waveform takes, and the graph of one cycle of the waveform the kernel
/// is producing, drawn as the waveform list's button.
class VAOscillatorModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* waveform READ waveform CONSTANT)
    Q_PROPERTY(AUParameterViewModel* phase READ phase CONSTANT)
    Q_PROPERTY(AUParameterViewModel* shape READ shape CONSTANT)
    Q_PROPERTY(AUParameterViewModel* sync READ sync CONSTANT)
    Q_PROPERTY(AUParameterViewModel* level READ level CONSTANT)
    Q_PROPERTY(AUParameterViewModel* ring READ ring CONSTANT)
    Q_PROPERTY(FunctionGraphViewModelBase* functionGraph READ functionGraph CONSTANT)
    /// The dial between Phase and Level: the selected waveform's Shape, its Sync, or none.
    Q_PROPERTY(Control availableControl READ availableControl NOTIFY layoutChanged)

public:
    enum class Control { None, Shape, Sync };
    Q_ENUM(Control)

    using Graph = FunctionGraphViewModel<std::optional<VAOscillatorModuleData>>;

    explicit VAOscillatorModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* waveform() const { return waveformModel; }
    AUParameterViewModel* phase() const { return phaseModel; }
    AUParameterViewModel* shape() const { return shapeModel; }
    AUParameterViewModel* sync() const { return syncModel; }
    AUParameterViewModel* level() const { return levelModel; }
    AUParameterViewModel* ring() const { return ringModel; }
    FunctionGraphViewModelBase* functionGraph() const { return graph; }
    Control availableControl() const { return controlOf(waveformModel->selectedIndex()); }

    /// Sync for the four classic waveforms, Shape for the five shaped ones, none for the rest
    /// and for any index outside the list.
    static Control controlOf(int waveformIndex);
    /// What lifts a waveform's cycle so that it spans −1...1 (its mean is 0).
    static double graphOffset(int64_t waveformIndex, double shapeOrSync);
    /// The graph at x (0...1) with the pixel step standing in for the phase increment: one
    /// cycle from the record's phase, offset, clamped to −1...1 and scaled by the level. An
    /// index outside the list draws a flat line at 0.
    static double graphValue(const VAOscillatorModuleData& data, double x, double step);

Q_SIGNALS:
    void layoutChanged();

private:
    ListAUParameterViewModel<VAOscillatorModuleParameterWaveformItem>* waveformModel;
    AUParameterViewModel* phaseModel;
    AUParameterViewModel* shapeModel;
    AUParameterViewModel* syncModel;
    AUParameterViewModel* levelModel;
    AUParameterViewModel* ringModel;
    Graph* graph;
};

} // namespace vemo
