/*
 * Describes the Relative Pitch module: its type, its adapter factory, a table with On, Semitones
 * and Cents rows, and help texts. The parameter enum comes from the StaticPitch parameter header.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/modulation/StaticPitchModuleParameters.h"

namespace vemo {

ModuleDescription makeRelativePitchModuleDescription() {
    using P = RelativePitchModuleParameter;
    using Type = ModuleParameterDescription::Type;
    // The two transposition rows use separate units, semitones and cents, and their help entries
    // are keyed by the same enum values. No extra help sections are given.
    return ModuleDescription{
        ModuleType::relativePitch,
        makeRelativePitchModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::semitones, {"Semitones", "Semitones", Type::unit(ParameterUnit::semitones)}},
            {P::cents, {"Cents", "Cents", Type::unit(ParameterUnit::cents)}},
        }),
        ModuleHelp{
            "Relative Pitch is a Pitch Processor module that transposes the input Pitch signal.",
            makeParameterHelp<P>({
                {P::semitones, "The transposition amount in semitones."},
                {P::cents, "The transposition amount in cents."},
            }),
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
