#pragma once

#include "VemoLibrary/controls/FunctionGraphViewModel.h"
#include "VemoLibrary/main/ModuleViewModel.h"
#include "core/kernels/audio/DegraderModuleParameters.h"

#include <optional>

namespace vemo {

/// The Degrader editor's model: clock, bits and mix, and the graph of one period of a sine
/// through the sample-rate and bit-depth reduction the kernel is applying.
class DegraderModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* clock READ clock CONSTANT)
    Q_PROPERTY(AUParameterViewModel* bits READ bits CONSTANT)
    Q_PROPERTY(AUParameterViewModel* mix READ mix CONSTANT)
    Q_PROPERTY(FunctionGraphViewModelBase* functionGraph READ functionGraph CONSTANT)

public:
    using Graph = FunctionGraphViewModel<std::optional<DegraderModuleData>>;

    explicit DegraderModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* clock() const { return clockModel; }
    AUParameterViewModel* bits() const { return bitsModel; }
    AUParameterViewModel* mix() const { return mixModel; }
    FunctionGraphViewModelBase* functionGraph() const { return graph; }

private:
    AUParameterViewModel* clockModel;
    AUParameterViewModel* bitsModel;
    AUParameterViewModel* mixModel;
    Graph* graph;
};

} // namespace vemo
