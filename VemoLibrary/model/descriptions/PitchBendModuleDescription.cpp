/*
 * Describes the pitch bend processor module: the On switch plus separate up and down ranges in
 * semitones, which set how far the input Pitch signal moves at full bend in each direction.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/modulation/PitchBendModuleParameters.h"

namespace vemo {

ModuleDescription makePitchBendModuleDescription() {
    using P = PitchBendModuleParameter;
    using Type = ModuleParameterDescription::Type;
    // Because the ranges are separate parameters, a bend can span, for example, 2 semitones up and
    // 12 down. Both ranges get help entries; On does not.
    return ModuleDescription{
        ModuleType::pitchBend,
        makePitchBendModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::upRange, {"+Range", "+Range", Type::unit(ParameterUnit::semitones)}},
            // A minus sign (U+2212), as in the signed value texts, not a hyphen.
            {P::downRange, {"−Range", "−Range", Type::unit(ParameterUnit::semitones)}},
        }),
        ModuleHelp{
            "Pitch Bend is a Pitch Processor module that transposes the input Pitch signal "
            "according to the Pitch Bend MIDI messages it receives.",
            makeParameterHelp<P>({
                {P::upRange,
                 "The transposition amount in semitones when the pitch bend is at its maximum."},
                {P::downRange,
                 "The transposition amount in semitones when the pitch bend is at its minimum."},
            }),
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
