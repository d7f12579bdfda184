#pragma once

#include "VemoLibrary/controls/FunctionGraphIndicatorViewModelBase.h"
#include "VemoLibrary/controls/FunctionGraphViewModel.h"
#include "VemoLibrary/controls/ListAUParameterViewModel.h"
#include "VemoLibrary/main/ModuleViewModel.h"
#include "core/kernels/modulation/MIDISourceModuleParameters.h"

#include <optional>

namespace vemo {

/// The MIDI Source editor's model: the input, the curve's Gain and Bias, Smooth, and the
/// transfer curve with the dot of the latest input, both drawn from what the kernel publishes
/// (the slope and threshold it applies, the latest input and output), pulled once per frame.
class MIDISourceModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* input READ input CONSTANT)
    Q_PROPERTY(AUParameterViewModel* curveGain READ curveGain CONSTANT)
    Q_PROPERTY(AUParameterViewModel* curveBias READ curveBias CONSTANT)
    Q_PROPERTY(AUParameterViewModel* smooth READ smooth CONSTANT)
    Q_PROPERTY(FunctionGraphViewModelBase* functionGraph READ functionGraph CONSTANT)
    Q_PROPERTY(FunctionGraphIndicatorViewModelBase* functionGraphIndicator READ
                   functionGraphIndicator CONSTANT)
    /// The Bias a horizontal drag of the graph sets: curves symmetric about the centre.
    Q_PROPERTY(double horizontalDragBias MEMBER horizontalDragBiasValue CONSTANT)
    /// The Bias a vertical drag of the graph sets: one bend across the whole range.
    Q_PROPERTY(double verticalDragBias MEMBER verticalDragBiasValue CONSTANT)

public:
    using Graph = FunctionGraphViewModel<std::optional<MIDISourceModuleGraphData>>;

    /// Normalized Bias values (threshold 0.5 and 1).
    static constexpr double horizontalDragBiasValue = 0.5;
    static constexpr double verticalDragBiasValue = 1.0;

    explicit MIDISourceModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* input() const { return inputModel; }
    AUParameterViewModel* curveGain() const { return gainModel; }
    AUParameterViewModel* curveBias() const { return biasModel; }
    AUParameterViewModel* smooth() const { return smoothModel; }
    FunctionGraphViewModelBase* functionGraph() const { return graph; }
    FunctionGraphIndicatorViewModelBase* functionGraphIndicator() const { return indicator; }

    /// The transfer curve at x (0...1) for the record's slope and threshold.
    static double curve(const MIDISourceModuleGraphData& data, double x);

private:
    ListAUParameterViewModel<MIDISourceModuleParameterInputItem>* const inputModel =
        new ListAUParameterViewModel<MIDISourceModuleParameterInputItem>(this);
    AUParameterViewModel* const gainModel = new AUParameterViewModel(this);
    AUParameterViewModel* const biasModel = new AUParameterViewModel(this);
    AUParameterViewModel* const smoothModel = new AUParameterViewModel(this);
    Graph* graph;
    FunctionGraphIndicatorViewModelBase* indicator;
};

} // namespace vemo
