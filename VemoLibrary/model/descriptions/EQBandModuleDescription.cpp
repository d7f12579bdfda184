/*
 * Builds the description of the single-band EQ module: its module type, the factory for its
 * adapter, a table giving each EQ parameter a title, a short name and a value type, and the help
 * texts shown to the user. The filter type is a list whose items are paired with the EQ type enum,
 * while frequency, gain and Q carry display units.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/audio/EQBandModuleParameters.h"

namespace vemo {

ModuleDescription makeEQBandModuleDescription() {
    using P = EQBandModuleParameter;
    using Item = EQBandModuleParameterTypeItem;
    using Type = ModuleParameterDescription::Type;
    // Help covers type, frequency, gain and Q only; the On parameter takes its description from
    // the shared onParameterDescription and has no help entry here, and the empty makeHelpSections
    // adds no extra sections.
    return ModuleDescription{
        ModuleType::eqBand,
        makeEQBandModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::type,
             {"Type", "EQ Type",
              Type::list(listTitles<Item>({{Item::bell, "Bell"},
                                           {Item::lowShelf, "Low Shelf"},
                                           {Item::lowCut, "Low Cut"},
                                           {Item::highShelf, "High Shelf"},
                                           {Item::highCut, "High Cut"},
                                           {Item::notch, "Notch"},
                                           {Item::bandPass, "Band Pass"}}))}},
            {P::frequency, {"Frequency", "EQ Freq", Type::unit(ParameterUnit::hertz)}},
            {P::gain, {"Gain", "EQ Gain", Type::unit(ParameterUnit::decibels)}},
            {P::q, {"Q", "EQ Q", Type::unit(ParameterUnit::decimal)}},
        }),
        ModuleHelp{
            "A single EQ band module with a selection of the standard 2nd order filter types "
            "found in most EQs.",
            makeParameterHelp<P>({
                {P::type, "The type of the EQ filter."},
                {P::frequency, "The centre or cutoff frequency of the filter."},
                {P::gain, "The gain amount for bell and shelving filters."},
                {P::q, "The quality factor of the filter, determining the bandwidth around the "
                       "cutoff frequency."},
            }),
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
