/*
 * Builds the description of the Euclid MIDI module, which spreads a number of pulses across a
 * number of steps; it sets the module type, the adapter factory, a parameter table with a Sync
 * list of beat divisions, a gate percentage and integer counts, and the help texts. The Sync list
 * comes from syncDivisionNamesWithVariants and is then reversed so its items run from the longest
 * division down.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "VemoLibrary/model/ValueNameTables.h"
#include "core/kernels/midi/EuclidModuleParameters.h"

#include <algorithm>

namespace vemo {

ModuleDescription makeEuclidModuleDescription() {
    using P = EuclidModuleParameter;
    using Type = ModuleParameterDescription::Type;
    // Longest first: "1", "1/2d", "1/1t", "1/2" ... "1/64".
    QStringList syncs = syncDivisionNamesWithVariants(-6, 0);
    // Reversing in place flips the list's order; item positions are what the Sync list parameter
    // selects, so without this step each Sync item would name the opposite division.
    std::reverse(syncs.begin(), syncs.end());
    // One integer unit type serves pulses, steps, rotate, accents and shift; Velocity instead uses
    // integerWithPlus, matching its help as an increase added to accented notes.
    const auto integer = Type::unit(ParameterUnit::integer);
    return ModuleDescription{
        ModuleType::euclid,
        makeEuclidModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::sync, {"Sync", "Sync", Type::list(syncs)}},
            {P::gate, {"Gate", "Gate", Type::unit(ParameterUnit::percent)}},
            {P::pulses, {"Pulses", "Pulses", integer}},
            {P::steps, {"Steps", "Steps", integer}},
            {P::rotate, {"Rotate", "Rotate", integer}},
            {P::accents, {"Accents", "Accents", integer}},
            {P::shift, {"Shift", "Shift", integer}},
            {P::velocity, {"Velocity", "AccentVel", Type::unit(ParameterUnit::integerWithPlus)}},
        }),
        ModuleHelp{
            "Euclid converts incoming MIDI notes into Euclidean rhythm. The core idea behind "
            "Euclidean rhythms is arranging a given number of events as evenly as possible in a "
            "pattern.\n\nThe module works well with the Arpeggiator module – insert it before "
            "Euclid and set the Retrig parameter off. When combined with the MIDI Source’s "
            "Note-On/Off Gate mode the rhythm can be turned into a modulation signal.",
            makeParameterHelp<P>({
                {P::sync, "The length of each step in beats."},
                {P::gate, "The length of each note relative to the step length."},
                {P::pulses, "The number of events in the pattern."},
                {P::steps, "The total number of steps in the pattern."},
                {P::rotate, "The pattern rotation amount in steps."},
                {P::accents, "The number of accented events in the pattern."},
                {P::shift, "The accent pattern shift amount."},
                {P::velocity, "The amount of velocity increase for accented notes."},
            }),
            makeHelpSections({
                {"Sequencer View",
                 "The circular sequencer view lets you visualise the resulting pattern and the "
                 "current step. It reduces the Accents, Pulses and Steps to coprime values. "},
            }),
        },
    };
}

} // namespace vemo
