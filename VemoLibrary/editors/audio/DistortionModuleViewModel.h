#pragma once

#include "VemoLibrary/controls/FunctionGraphViewModel.h"
#include "VemoLibrary/main/ModuleViewModel.h"
#include "core/kernels/audio/DistortionModuleParameters.h"

#include <optional>

namespace vemo {

/// The Distortion editor's model: type, drive, asymmetry, output and mix, and the transfer curve
/// the kernel is applying, over inputs from −2 to 2.
class DistortionModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* type READ type CONSTANT)
    Q_PROPERTY(AUParameterViewModel* drive READ drive CONSTANT)
    Q_PROPERTY(AUParameterViewModel* asymmetry READ asymmetry CONSTANT)
    Q_PROPERTY(AUParameterViewModel* output READ output CONSTANT)
    Q_PROPERTY(AUParameterViewModel* mix READ mix CONSTANT)
    Q_PROPERTY(FunctionGraphViewModelBase* functionGraph READ functionGraph CONSTANT)

public:
    using Graph = FunctionGraphViewModel<std::optional<DistortionModuleData>>;

    explicit DistortionModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* type() const { return typeModel; }
    AUParameterViewModel* drive() const { return driveModel; }
    AUParameterViewModel* asymmetry() const { return asymmetryModel; }
    AUParameterViewModel* output() const { return outputModel; }
    AUParameterViewModel* mix() const { return mixModel; }
    FunctionGraphViewModelBase* functionGraph() const { return graph; }

    /// The plotted curve at x (0...1), 0...1 high: the input a = 4x − 2 through the record's
    /// curve with the positive factors above 0 and the negative ones at and below it, mapped
    /// from −1...1 to 0...1. Saturation tanh(a·g)·m, Foldback sin(π·a·g)·m, any other type 0.
    static double curve(const DistortionModuleData& data, double x);

private:
    AUParameterViewModel* typeModel;
    AUParameterViewModel* driveModel;
    AUParameterViewModel* asymmetryModel;
    AUParameterViewModel* outputModel;
    AUParameterViewModel* mixModel;
    Graph* graph;
};

} // namespace vemo
