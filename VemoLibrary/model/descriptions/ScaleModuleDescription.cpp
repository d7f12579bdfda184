/*
 * Describes the Scale module: a Mode list plus one on/off toggle per pitch class, with all of its
 * help in sections. The table is built in two steps, keyed rows first and then appended toggles,
 * and is then moved into the description.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "VemoLibrary/model/ValueNameTables.h"
#include "core/kernels/midi/ScaleModuleParameters.h"

#include <utility>
#include <vector>

namespace vemo {

ModuleDescription makeScaleModuleDescription() {
    using P = ScaleModuleParameter;
    using Item = ScaleModuleParameterModeItem;
    using Type = ModuleParameterDescription::Type;
    // Checks that the enum reserves twelve slots from P::c up to P::count, to match the twelve
    // toggles the loop below is meant to append.
    static_assert(static_cast<int>(P::count) - static_cast<int>(P::c) == 12,
                  "one toggle per pitch class, C to B, after Mode");
    const QStringList modes = listTitles<Item>({
        {Item::filter, "Filter"},
        {Item::nearest, "Nearest"},
        {Item::nearestDown, "Nearest Down"},
        {Item::nearestUp, "Nearest Up"},
    });
    std::vector<ModuleParameterDescription> table = makeParameterTable<P>({
        {P::on, onParameterDescription()},
        {P::mode, {"Mode", "Scale Mode", Type::list(modes)}},
    });
    // Toggles are appended by position, not keyed by enum, so pitchClassNames() must return the
    // names in order from C upward. Each name serves as both the long and the short name.
    for (const QString& pitchClass : pitchClassNames())
        table.push_back({pitchClass, pitchClass, Type::onOff()});
    return ModuleDescription{
        ModuleType::scale,
        makeScaleModuleAdapter,
        std::move(table),
        ModuleHelp{
            "The module ensures that its output note messages are in a given scale.",
            {},
            makeHelpSections({
                {"Customising Scale", "The scale is defined by the enabled pitches using the "
                                      "corresponding toggle buttons."},
                {"Mode", "In the Filter mode, disabled notes are filtered out. In the Nearest "
                         "modes, disabled notes are transposed up or down to the nearest enabled "
                         "notes."},
            }),
        },
    };
}

} // namespace vemo
