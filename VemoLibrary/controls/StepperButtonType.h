#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace vemo {

/// The four step buttons: decrement and previous step down, increment and next step up; they
/// differ only in their symbol.
enum class StepperButtonType { decrement, increment, previous, next };

QString stepperButtonTypeName(StepperButtonType type);
std::optional<StepperButtonType> stepperButtonTypeFromName(QStringView name);
constexpr bool stepsUp(StepperButtonType type) {
    return type == StepperButtonType::increment || type == StepperButtonType::next;
}
/// "minus", "plus", "chevron.left", "chevron.right".
QString stepperButtonSymbol(StepperButtonType type);

} // namespace vemo
