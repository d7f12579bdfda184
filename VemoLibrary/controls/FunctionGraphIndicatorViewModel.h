#pragma once

#include "VemoLibrary/controls/FunctionGraphIndicatorData.h"
#include "VemoLibrary/controls/FunctionGraphIndicatorViewModelBase.h"

#include <functional>
#include <utility>

namespace vemo {

/// The indicator of a graph over the record `getData` pulls from the module, once per frame.
template <FunctionGraphIndicatorData Data>
class FunctionGraphIndicatorViewModel : public FunctionGraphIndicatorViewModelBase {
public:
    using GetData = std::function<Data()>;

    explicit FunctionGraphIndicatorViewModel(GetData getData, QObject* parent = nullptr)
        : FunctionGraphIndicatorViewModelBase(parent), getData(std::move(getData)) {}

    QPointF position() const override {
        const Data data = getData();
        return {static_cast<double>(data.x), static_cast<double>(data.y)};
    }

private:
    GetData getData;
};

} // namespace vemo
