/*
 * Maps each stepper button type to its name and its symbol by the enum's position in two parallel
 * tables, and maps a name back to a type by linear search.
 */
#include "VemoLibrary/controls/StepperButtonType.h"

#include <array>

namespace vemo {

namespace {
constexpr std::array<const char*, 4> names{"decrement", "increment", "previous", "next"};
constexpr std::array<const char*, 4> symbols{"minus", "plus", "chevron.left", "chevron.right"};
} // namespace

QString stepperButtonTypeName(StepperButtonType type) {
    return QString::fromLatin1(names[static_cast<std::size_t>(type)]);
}

std::optional<StepperButtonType> stepperButtonTypeFromName(QStringView name) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (name == QLatin1String(names[i])) return static_cast<StepperButtonType>(i);
    return std::nullopt;
}

QString stepperButtonSymbol(StepperButtonType type) {
    return QString::fromLatin1(symbols[static_cast<std::size_t>(type)]);
}

} // namespace vemo
