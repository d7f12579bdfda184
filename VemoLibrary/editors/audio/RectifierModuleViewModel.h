#pragma once

#include "VemoLibrary/controls/FunctionGraphViewModel.h"
#include "VemoLibrary/main/ModuleViewModel.h"
#include "core/kernels/audio/RectifierModuleParameters.h"

#include <optional>

namespace vemo {

/// The Rectifier editor's model: rectify and DC offset, and the graph of one period of a sine
/// through the rectification and offset the kernel is applying.
class RectifierModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* rectify READ rectify CONSTANT)
    Q_PROPERTY(AUParameterViewModel* dcOffset READ dcOffset CONSTANT)
    Q_PROPERTY(FunctionGraphViewModelBase* functionGraph READ functionGraph CONSTANT)

public:
    using Graph = FunctionGraphViewModel<std::optional<RectifierModuleData>>;

    explicit RectifierModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* rectify() const { return rectifyModel; }
    AUParameterViewModel* dcOffset() const { return dcOffsetModel; }
    FunctionGraphViewModelBase* functionGraph() const { return graph; }

    /// The curve at x (0...1 across one period): the sine with its negative half scaled by
    /// 1 − 2 × rectify (flat at 0.5, mirrored at 1), lifted by the offset.
    static double curve(const RectifierModuleData& data, double x);

private:
    AUParameterViewModel* rectifyModel;
    AUParameterViewModel* dcOffsetModel;
    Graph* graph;
};

} // namespace vemo
