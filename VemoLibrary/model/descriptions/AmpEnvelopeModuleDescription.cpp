/*
 * Declares the Amp Envelope module type: its adapter factory and its seven parameters, keyed by
 * AmpEnvelopeModuleParameter. These are on, the envelope shape as a three-item list (AR, ADR,
 * ADSR), the attack, decay and release times in seconds, the sustain as a percentage, and an
 * on-off legato switch. It also holds help text for the module and for every parameter except on.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/audio/AmpEnvelopeModuleParameters.h"

namespace vemo {

// Each call builds a fresh description from literals, like the other make…ModuleDescription
// functions in this directory.
ModuleDescription makeAmpEnvelopeModuleDescription() {
    using P = AmpEnvelopeModuleParameter;
    using Item = AmpEnvelopeModuleParameterTypeItem;
    using Type = ModuleParameterDescription::Type;
    // Parameters and list titles are keyed by enum values rather than by position, so the table
    // maps each kernel parameter to its description whatever order the entries are written in. The
    // legato switch uses Type::onOff, not a unit, and the help says that with legato on a new note
    // does not retrigger the envelope while another note is held.
    return ModuleDescription{
        ModuleType::ampEnvelope,
        makeAmpEnvelopeModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::type,
             {"Type", "AmpEnvType",
              Type::list(
                  listTitles<Item>({{Item::ar, "AR"}, {Item::adr, "ADR"}, {Item::adsr, "ADSR"}}))}},
            {P::attack, {"Attack", "Attack", Type::unit(ParameterUnit::seconds)}},
            {P::decay, {"Decay", "Decay", Type::unit(ParameterUnit::seconds)}},
            {P::sustain, {"Sustain", "Sustain", Type::unit(ParameterUnit::percent)}},
            {P::release, {"Release", "Release", Type::unit(ParameterUnit::seconds)}},
            {P::legato, {"Legato", "Legato", Type::onOff()}},
        }),
        ModuleHelp{
            "The module generates a virtual analog style envelope modulation signal as well as "
            "processes the input audio by applying the envelope to its amplitude.",
            makeParameterHelp<P>({
                {P::type, "The module supports 3 types of envelope behaviour: AR, ADR and ADSR."},
                {P::attack, "The attack time of the envelope."},
                {P::decay, "The decay time of the envelope."},
                {P::sustain, "The sustain level of the envelope."},
                {P::release, "The release time of the envelope."},
                {P::legato, "When enabled the envelope is not retriggered on a note-on event if "
                            "another note is currently held."},
            }),
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
