#pragma once

#include <QString>

namespace vemo {

/// One preset value of a menu: the value in the view model's own units and its text.
struct ParameterValueItem {
    double value = 0.0;
    QString text;

    friend bool operator==(const ParameterValueItem&, const ParameterValueItem&) = default;
};

} // namespace vemo
