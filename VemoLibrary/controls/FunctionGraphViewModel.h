#pragma once

#include "VemoLibrary/controls/FunctionGraphViewModelBase.h"

#include <functional>
#include <utility>

namespace vemo {

/// A curve of a module's current settings: `function` evaluated at each x of the grid, with
/// the record that `getData` pulls from the module once per frame and the grid's step. Made
/// once by the editor's view model; the graph view drives it.
template <class Data> class FunctionGraphViewModel : public FunctionGraphViewModelBase {
public:
    using GetData = std::function<Data()>;
    /// y of the curve at x, with the grid's step for functions that need the sample spacing.
    using Function = std::function<double(const Data& data, double x, double step)>;

    FunctionGraphViewModel(GetData getData, Function function, QObject* parent = nullptr)
        : FunctionGraphViewModelBase(parent), getData(std::move(getData)),
          function(std::move(function)) {}

    void update() override {
        if (graphPoints.empty()) return;
        const Data data = getData();
        for (Point& point : graphPoints) point.y = function(data, point.x, step);
    }

private:
    GetData getData;
    Function function;
};

} // namespace vemo
