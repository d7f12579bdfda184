/*
 * Declares the All Pass module type: its adapter factory and its four parameters, keyed by
 * AllPassModuleParameter. These are on, the filter order as a two-item list, the frequency in
 * hertz and Q as a decimal. It also holds the help text shown for the module and for every
 * parameter except on.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/audio/AllPassModuleParameters.h"

namespace vemo {

// Each call builds a new description value from literals, so callers can keep or copy the result
// freely.
ModuleDescription makeAllPassModuleDescription() {
    using P = AllPassModuleParameter;
    using Item = AllPassModuleParameterTypeItem;
    using Type = ModuleParameterDescription::Type;
    // Each parameter entry pairs an AllPassModuleParameter key with two name strings and a display
    // type. The list titles are keyed by AllPassModuleParameterTypeItem, so their order follows
    // the enum, not the order written here. The help table gives no entry for on, and it passes an
    // empty set of extra help sections.
    return ModuleDescription{
        ModuleType::allPass,
        makeAllPassModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::type,
             {"Type", "APF Order",
              Type::list(
                  listTitles<Item>({{Item::onePole, "1-Pole"}, {Item::twoPole, "2-Pole"}}))}},
            {P::frequency, {"Frequency", "APF Freq", Type::unit(ParameterUnit::hertz)}},
            {P::q, {"Q", "APF Q", Type::unit(ParameterUnit::decimal)}},
        }),
        ModuleHelp{
            "The All Pass module allows all frequencies to pass through without attenuation, "
            "while introducing varying phase shifts. It includes first- and second-order filter "
            "types. The first-order shifts the phase by 90º and the second-order shifts it by "
            "180º at the cutoff frequency. The module is ideal for creating audio effects such "
            "as phasers.",
            makeParameterHelp<P>({
                {P::type, "The order of the filter."},
                {P::frequency, "The cutoff frequency of the filter."},
                {P::q, "The quality factor of the filter, determining the bandwidth around the "
                       "cutoff frequency."},
            }),
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
