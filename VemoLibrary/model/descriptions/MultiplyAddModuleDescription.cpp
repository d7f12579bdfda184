/*
 * Describes the multiply-add modulator module: the On switch plus three percentage operands A, B
 * and C. Its one summary paragraph gives the A×B+C formula, and there is no per-parameter help.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/modulation/SimpleModulatorModuleParameters.h"

namespace vemo {

ModuleDescription makeMultiplyAddModuleDescription() {
    using P = MultiplyAddModuleParameter;
    using Type = ModuleParameterDescription::Type;
    // Built once and copied into all three operand entries, so A, B and C always share one unit.
    const auto percent = Type::unit(ParameterUnit::percent);
    return ModuleDescription{
        ModuleType::multiplyAdd,
        makeMultiplyAddModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::a, {"A", "Op A", percent}},
            {P::b, {"B", "Op B", percent}},
            {P::c, {"C", "Op C", percent}},
        }),
        ModuleHelp{
            "Multiply-Add is a modulator module whose modulation signal is equal to A×B+C where "
            "A, B and C are the values of the module parameters. Modulate some or all three "
            "parameters to create complex signals.",
            {},
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
