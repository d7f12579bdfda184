/*
 * Describes the transposer module: an On row and a Semitones row shown under the short name
 * Transpose, with a one-sentence intro and no parameter help or sections.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/midi/TransposerModuleParameters.h"

namespace vemo {

ModuleDescription makeTransposerModuleDescription() {
    using P = TransposerModuleParameter;
    using Type = ModuleParameterDescription::Type;
    // With empty parameter help and no sections, the intro is the whole help page.
    return ModuleDescription{
        ModuleType::transposer,
        makeTransposerModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::semitones, {"Semitones", "Transpose", Type::unit(ParameterUnit::semitones)}},
        }),
        ModuleHelp{
            "The module transposes notes by up to 24 semitones, in either direction.",
            {},
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
