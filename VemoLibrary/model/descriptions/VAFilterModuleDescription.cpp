/*
 * Describes the virtual-analog filter module: a Type list of ten filter algorithms, a cutoff in
 * hertz, and resonance and drive in percent, with help for each. The type titles are built first
 * so the table row can use them.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/audio/VAFilterModuleParameters.h"

namespace vemo {

ModuleDescription makeVAFilterModuleDescription() {
    using P = VAFilterModuleParameter;
    using Item = VAFilterModuleParameterTypeItem;
    using Type = ModuleParameterDescription::Type;
    // Variant A offers low, band and high pass at both 12 and 24 dB. Variant B offers 12 dB low,
    // band and high pass plus band stop.
    const QStringList types = listTitles<Item>({
        {Item::lowPass12A, "LP 12dB A"},
        {Item::lowPass24A, "LP 24dB A"},
        {Item::bandPass12A, "BP 12dB A"},
        {Item::bandPass24A, "BP 24dB A"},
        {Item::highPass12A, "HP 12dB A"},
        {Item::highPass24A, "HP 24dB A"},
        {Item::lowPass12B, "LP 12dB B"},
        {Item::bandPass12B, "BP 12dB B"},
        {Item::highPass12B, "HP 12dB B"},
        {Item::bandStop12B, "BS 12dB B"},
    });
    // The Frequency help gives [19.5, 19968] Hz, and 19968 / 19.5 = 1024 = 2^10. A 10% change
    // therefore moves the cutoff by one octave, for example from 1000 Hz to 2000 Hz.
    return ModuleDescription{
        ModuleType::vaFilter,
        makeVAFilterModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::type, {"Type", "Filt Type", Type::list(types)}},
            {P::frequency, {"Frequency", "Cutoff", Type::unit(ParameterUnit::hertz)}},
            {P::resonance, {"Resonance", "Resonance", Type::unit(ParameterUnit::percent)}},
            {P::drive, {"Drive", "FiltDrive", Type::unit(ParameterUnit::percent)}},
        }),
        ModuleHelp{
            "A virtual-analog filter module with a selection of great-sounding self-oscillating "
            "resonant filters.",
            makeParameterHelp<P>({
                {P::type, "Sets the algorithm and slope of the filter."},
                {P::frequency,
                 "The filter cutoff frequency.\nThe parameter is in the [19.5, 19968] range, "
                 "which spans exactly 10 octaves. Therefore, if you modulate the parameter by "
                 "10%, its value will change by an octave."},
                {P::resonance, "The filter resonance. At 100%, it self-oscillates."},
                {P::drive, "Drives the input harder to bring back the low-frequency signal "
                           "content that can be lost by high resonance."},
            }),
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
