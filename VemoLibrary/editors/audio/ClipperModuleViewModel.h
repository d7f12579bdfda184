#pragma once

#include "VemoLibrary/controls/FunctionGraphViewModel.h"
#include "VemoLibrary/main/ModuleViewModel.h"
#include "core/kernels/audio/ClipperModuleParameters.h"

#include <optional>

namespace vemo {

/// The Clipper editor's model: the clip type, the drive and the graph of one period of a sine
/// of amplitude 1 through the kernel's current clip curve.
class ClipperModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* type READ type CONSTANT)
    Q_PROPERTY(AUParameterViewModel* drive READ drive CONSTANT)
    Q_PROPERTY(FunctionGraphViewModelBase* functionGraph READ functionGraph CONSTANT)

public:
    using Graph = FunctionGraphViewModel<std::optional<ClipperModuleData>>;

    explicit ClipperModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* type() const { return typeModel; }
    AUParameterViewModel* drive() const { return driveModel; }
    FunctionGraphViewModelBase* functionGraph() const { return graph; }

    /// The curve at x (0...1 across one period): the sine through the record's clip curve, which
    /// maps ±threshold to ±1. Wrap takes the sine scaled by 0.9999, so a threshold of 1 keeps
    /// its peaks instead of wrapping them to 0. An unknown type gives NaN (nothing drawn).
    static double curve(const ClipperModuleData& data, double x);

private:
    AUParameterViewModel* typeModel;
    AUParameterViewModel* driveModel;
    Graph* graph;
};

} // namespace vemo
