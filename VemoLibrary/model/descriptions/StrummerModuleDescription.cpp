/*
 * Describes the strummer module: a step count, four step directions, a Sync list, and the Time or
 * Offset that sets the note interval. Its help has an intro and sections only. Per-parameter help
 * is left empty, so each parameter's text sits in a section titled by hand.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "VemoLibrary/model/descriptions/DescriptionLists.h"
#include "core/kernels/midi/StrummerModuleParameters.h"

namespace vemo {

ModuleDescription makeStrummerModuleDescription() {
    using P = StrummerModuleParameter;
    using Item = StrummerModuleParameterStepDirectionItem;
    using Type = ModuleParameterDescription::Type;
    // All four step rows share one Up/Down list type, so their items and order stay the same.
    const auto direction = Type::list(listTitles<Item>({{Item::up, "Up"}, {Item::down, "Down"}}));
    // Sections are matched by title, not by enum, so they must be renamed along with the rows.
    // Step 1..4 covers all four step buttons in one entry, and the Time section marks that
    // parameter as available only when Sync is Free.
    return ModuleDescription{
        ModuleType::strummer,
        makeStrummerModuleAdapter,
        // Time and Offset share one short name: the editor shows one of the two.
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::steps, {"Steps", "StrumSteps", Type::list(numberedItems(4))}},
            {P::step1, {"Step 1", "Strum S1", direction}},
            {P::step2, {"Step 2", "Strum S2", direction}},
            {P::step3, {"Step 3", "Strum S3", direction}},
            {P::step4, {"Step 4", "Strum S4", direction}},
            // "Free", then 1/128 ... 1/1.
            {P::sync, {"Sync", "Strum Sync", Type::list(freeOrSyncDivisionItems(-7, 8))}},
            {P::time, {"Time", "Strum Time", Type::unit(ParameterUnit::seconds)}},
            {P::offset, {"Offset", "Strum Time", Type::unit(ParameterUnit::syncOffset)}},
        }),
        ModuleHelp{
            "The module plays one note at a time of the input chord. The interval between the "
            "notes is defined by the Sync, Time and Offset parameters. The strumming pattern can "
            "be configured using the Step buttons and Steps parameters.",
            {},
            makeHelpSections({
                {"Steps", "The number of strum steps."},
                {"Step 1..4",
                 "The states (\"Up\" or \"Down\") of these buttons define the strumming pattern."},
                {"Sync", "The tempo-sync value for the interval."},
                {"Time", "The interval between the notes in seconds. The parameter is only "
                         "available when Sync is set to Free."},
                {"Offset", "A percentage value in the 50-200% range. At 100%, the interval "
                           "between the notes is the same as the value of the Sync parameter."},
            }),
        },
    };
}

} // namespace vemo
