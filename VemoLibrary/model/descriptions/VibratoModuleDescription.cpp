/*
 * Builds the vibrato module's description: its type, its adapter factory, a parameter table keyed
 * by VibratoModuleParameter with a full name, short name and value type for each, and help texts.
 * The description holds one module summary, help for four parameters and no extra help sections.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "VemoLibrary/model/descriptions/DescriptionLists.h"
#include "VemoLibrary/model/descriptions/ModulatorDescriptionTexts.h"
#include "core/kernels/modulation/VibratoModuleParameters.h"

namespace vemo {

ModuleDescription makeVibratoModuleDescription() {
    using P = VibratoModuleParameter;
    using Type = ModuleParameterDescription::Type;
    return ModuleDescription{
        ModuleType::vibrato,
        makeVibratoModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::sync,
             {"Sync", "Vbrt Sync", Type::list(freeOrSyncDivisionItemsLongestFirst(-6, 11))}},
            {P::rate, {"Rate", "Vbrt Rate", Type::unit(ParameterUnit::hertz)}},
            // Shown in Rate's place while Sync is not Free, so it shares Rate's short name.
            {P::offset, {"Offset", "Vbrt Rate", Type::unit(ParameterUnit::syncOffset)}},
            {P::depth, {"Depth", "Vbrt Depth", Type::unit(ParameterUnit::semitonesDecimal)}},
        }),
        ModuleHelp{
            "A Pitch Processor module that applies vibrato to the input Pitch signal. It's driven "
            "by a sinusoid LFO which retriggers on every note-on event only if no other notes are "
            "held. When the Sync parameter is set to Free, the LFO rate can be set in hertz using "
            "the Rate parameter. Otherwise, the rate is defined as the product of the values of "
            "the Offset and Sync parameters.",
            makeParameterHelp<P>({
                {P::sync, syncHelp},
                {P::rate,
                 "The LFO rate in hertz. The parameter is in the [0.02, 20.48] range, which spans "
                 "exactly 10 octaves, so a modulation of 10% changes the rate by an octave."},
                {P::offset, syncOffsetHelp},
                {P::depth, "The maximum deviation from the input Pitch signal in semitones."},
            }),
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
