/*
 * Supplies shared parameter types and the eight modulation-link intensity descriptions. Each is
 * built once in a function-local static and returned by reference. The accessors below read
 * whichever alternative the type's variant holds.
 */
#include "VemoLibrary/model/ModuleParameterDescription.h"

namespace vemo {

const ModuleParameterDescription::Type& ModuleParameterDescription::Type::onOff() {
    static const Type type = list({QStringLiteral("Off"), QStringLiteral("On")});
    return type;
}

const ModuleParameterDescription::Type& ModuleParameterDescription::Type::trigger() {
    static const Type type = list({QStringLiteral("Off"), QStringLiteral("Triggered")});
    return type;
}

ParameterUnit ModuleParameterDescription::Type::displayUnit() const {
    const auto* unit = std::get_if<ParameterUnit>(&kind);
    // List types have no unit, so they display as percent.
    return unit ? *unit : ParameterUnit::percent;
}

QStringList ModuleParameterDescription::Type::items() const {
    const auto* items = std::get_if<QStringList>(&kind);
    // Unit types return an empty list.
    return items ? *items : QStringList();
}

const std::array<ModuleParameterDescription, 8>&
ModuleParameterDescription::modulationLinkDescriptions() {
    static const auto descriptions = [] {
        const auto slot = [](int number) {
            return ModuleParameterDescription{QStringLiteral("Intensity ") +
                                                  QString::number(number),
                                              QStringLiteral("Intensity") + QString::number(number),
                                              Type::unit(ParameterUnit::percent)};
        };
        // Slot 3, for example, yields "Intensity 3" as the first text and "Intensity3", without a
        // space, as the second.
        return std::array{slot(1), slot(2), slot(3), slot(4), slot(5), slot(6), slot(7), slot(8)};
    }();
    return descriptions;
}

} // namespace vemo
