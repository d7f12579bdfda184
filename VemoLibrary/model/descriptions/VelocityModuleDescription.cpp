/*
 * Describes the velocity module: On followed by four integer rows (Offset, Rand Add, Min and Max),
 * with per-parameter help but no intro and no sections.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/midi/VelocityModuleParameters.h"

#include <optional>

namespace vemo {

ModuleDescription makeVelocityModuleDescription() {
    using P = VelocityModuleParameter;
    using Type = ModuleParameterDescription::Type;
    // All four velocity rows share one integer Type.
    const auto integer = Type::unit(ParameterUnit::integer);
    // Per the help, Offset shifts velocities and Rand Add adds a random value from zero up to its
    // setting. Min and Max clamp velocities to their values.
    return ModuleDescription{
        ModuleType::velocity,
        makeVelocityModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::offset, {"Offset", "Vel Offset", integer}},
            {P::randAdd, {"Rand Add", "VelRandAdd", integer}},
            {P::min, {"Min", "Vel Min", integer}},
            {P::max, {"Max", "Vel Max", integer}},
        }),
        // The parameter texts say everything: the help page has no introduction.
        ModuleHelp{
            std::nullopt,
            makeParameterHelp<P>({
                {P::offset, "Offsets note velocities by the specified amount."},
                {P::randAdd, "Adjusts note velocities by adding a non-negative random number. "
                             "The parameter specifies the maximum allowed random value."},
                {P::min, "Clamps note velocities to the minimum value."},
                {P::max, "Clamps note velocities to the maximum value."},
            }),
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
