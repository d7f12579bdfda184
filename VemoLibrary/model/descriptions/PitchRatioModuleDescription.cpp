/*
 * Describes the pitch ratio processor module: the On switch plus integer Numerator and Denominator
 * parameters that multiply the input Pitch signal, and a help section on the ratio display.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/modulation/StaticPitchModuleParameters.h"

namespace vemo {

ModuleDescription makePitchRatioModuleDescription() {
    using P = PitchRatioModuleParameter;
    using Type = ModuleParameterDescription::Type;
    // The multiplier is Numerator divided by Denominator. For example, 3 over 2 raises the pitch
    // by a fifth, and 6 over 4 is shown reduced to 3/2. The display is not a parameter, so its
    // text goes under sections rather than per-parameter help.
    return ModuleDescription{
        ModuleType::pitchRatio,
        makePitchRatioModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::numerator, {"Numerator", "Ratio Num", Type::unit(ParameterUnit::integer)}},
            {P::denominator, {"Denominator", "Ratio Den", Type::unit(ParameterUnit::integer)}},
        }),
        ModuleHelp{
            "Pitch Ratio is a Pitch Processor module that modifies the input Pitch signal by "
            "multiplying it by a ratio of 2 integers. This is especially useful for ring and "
            "frequency modulation synthesis.",
            makeParameterHelp<P>({
                {P::numerator, "The numerator of the ratio the Pitch signal is multiplied by."},
                {P::denominator, "The denominator of the ratio the Pitch signal is multiplied by."},
            }),
            makeHelpSections({
                {"Ratio Display",
                 "The display shows the multiplier applied to the Pitch signal, with the "
                 "numerator and the denominator reduced to coprime numbers. Tap it to choose one "
                 "of the common musical intervals."},
            }),
        },
    };
}

} // namespace vemo
