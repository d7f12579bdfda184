/*
 * Describes the compressor: an on switch, seven continuous controls in decibels, ratio, seconds
 * and percent, and a GR Reset trigger, with help texts keyed by CompressorModuleParameter. The
 * summary uses a blank line, written as two newlines, to split into two paragraphs: the limiter
 * note and the graph and meter usage.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/audio/CompressorModuleParameters.h"

namespace vemo {

// Threshold, Knee and Make Up share the decibel unit, and Attack and Release the seconds unit.
// Ratio has its own ratio unit; per the summary, its infinite setting makes the compressor act as
// a limiter.
ModuleDescription makeCompressorModuleDescription() {
    using P = CompressorModuleParameter;
    using Type = ModuleParameterDescription::Type;
    // GR Reset is the only entry typed as a trigger rather than a unit or a switch. Per its help,
    // it is fired by tapping the displayed maximum gain reduction. Mix is the dry/wet control that
    // allows parallel compression.
    return ModuleDescription{
        ModuleType::compressor,
        makeCompressorModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::threshold, {"Threshold", "CompThrsh", Type::unit(ParameterUnit::decibels)}},
            {P::ratio, {"Ratio", "Comp Ratio", Type::unit(ParameterUnit::ratio)}},
            {P::knee, {"Knee", "Comp Knee", Type::unit(ParameterUnit::decibels)}},
            {P::makeUp, {"Make Up", "CompMkUp", Type::unit(ParameterUnit::decibels)}},
            {P::attack, {"Attack", "Comp Att", Type::unit(ParameterUnit::seconds)}},
            {P::release, {"Release", "Comp Rel", Type::unit(ParameterUnit::seconds)}},
            {P::mix, {"Mix", "Comp Mix", Type::unit(ParameterUnit::percent)}},
            {P::grReset, {"GR Reset", "GR Reset", Type::trigger()}},
        }),
        ModuleHelp{
            "A high-quality low-distortion compressor. When the compressor ratio is set to "
            "infinity it acts as a limiter.\n\n"
            "You can visualise compression using the transfer function graph and gain reduction "
            "meter. Drag the transfer function pad horizontally to adjust the threshold and "
            "vertically to adjust the ratio. Above the meter, the max gain reduction value is "
            "displayed.",
            makeParameterHelp<P>({
                {P::threshold, "The threshold level above which the signal is reduced."},
                {P::ratio, "The ratio of signal reduction when the level exceeds the threshold."},
                {P::knee, "The knee width adjusts the smoothness of the transfer function. Lower "
                          "values result in more aggressive compression."},
                {P::makeUp, "The amount of gain applied to the compressed signal."},
                {P::attack, "The time it takes for the compressor to start reducing the signal "
                            "exceeding the threshold."},
                {P::release, "The time it takes for the compressor to stop reducing the signal "
                             "exceeding the threshold."},
                {P::mix, "The effect dry/wet mix. It lets you do parallel compression."},
                {P::grReset, "Tap on the displayed gain reduction value to reset it."},
            }),
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
