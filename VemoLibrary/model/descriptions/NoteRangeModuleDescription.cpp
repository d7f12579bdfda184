/*
 * Describes the note range module: the On switch, a Filter or Transpose Mode, and Lowest and
 * Highest note lists. Per-parameter help is empty. The modes and the bounds are explained in two
 * help sections instead, including the inverted behaviour when Lowest is above Highest.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "VemoLibrary/model/ValueNameTables.h"
#include "core/kernels/midi/NoteRangeModuleParameters.h"

namespace vemo {

ModuleDescription makeNoteRangeModuleDescription() {
    using P = NoteRangeModuleParameter;
    using Item = NoteRangeModuleParameterModeItem;
    using Type = ModuleParameterDescription::Type;
    // The two Mode titles, Filter and Transpose, which the Mode help section also names.
    const QStringList modes =
        listTitles<Item>({{Item::filter, "Filter"}, {Item::transpose, "Transpose"}});
    // Lowest and Highest both draw their items from midiNoteNames(), so they share one list of
    // note names. The {} leaves per-parameter help empty, unlike the modules that call
    // makeParameterHelp.
    return ModuleDescription{
        ModuleType::noteRange,
        makeNoteRangeModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::mode, {"Mode", "Pitch Mode", Type::list(modes)}},
            {P::lowest, {"Lowest", "Low Note", Type::list(midiNoteNames())}},
            {P::highest, {"Highest", "High Note", Type::list(midiNoteNames())}},
        }),
        ModuleHelp{
            "The module ensures that its output note messages are in the given range.",
            {},
            makeHelpSections({
                {"Mode", "In the Filter mode, notes outside of the range are filtered out. In the "
                         "Transpose mode, notes outside of the range are transposed up or down a "
                         "few octaves until they fall into the range."},
                {"Lowest & Highest",
                 "When the Lowest parameter has a higher value than the Highest one, the "
                 "behaviour is inverted. i.e. the values between the lower and upper bound are "
                 "filtered out or transposed outside the range."},
            }),
        },
    };
}

} // namespace vemo
