/*
 * Describes the clipper: an on switch, a Type choice of four clip curves, and a Drive gain in
 * decibels. The curve list is built by listTitles from ClipperModuleParameterTypeItem. The help
 * includes a section about the sinusoid graph.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/audio/ClipperModuleParameters.h"

namespace vemo {

ModuleDescription makeClipperModuleDescription() {
    using P = ClipperModuleParameter;
    using Item = ClipperModuleParameterTypeItem;
    using Type = ModuleParameterDescription::Type;
    // The type list pairs each item with its title: Soft, Hard, Fold and Wrap. Per the help
    // section, dragging the graph in either direction adjusts only Drive, and a double-tap resets
    // to defaults.
    return ModuleDescription{
        ModuleType::clipper,
        makeClipperModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::type,
             {"Type", "Clip Type",
              Type::list(listTitles<Item>({{Item::soft, "Soft"},
                                           {Item::hard, "Hard"},
                                           {Item::fold, "Fold"},
                                           {Item::wrap, "Wrap"}}))}},
            {P::drive, {"Drive", "Clip Drive", Type::unit(ParameterUnit::decibels)}},
        }),
        ModuleHelp{
            "The Clipper module offers a selection of digital clip distortions.",
            makeParameterHelp<P>({
                {P::type, "The type of the clip distortion."},
                {P::drive, "The amount of gain applied to the input signal."},
            }),
            makeHelpSections({
                {"Sinusoid Graph",
                 "The graph displays how a sinusoid with a unity amplitude would be clipped by the "
                 "module given the parameters. Drag it horizontally or vertically to adjust the "
                 "drive parameter. Double-tap the graph to reset the parameter to its default "
                 "values."},
            }),
        },
    };
}

} // namespace vemo
