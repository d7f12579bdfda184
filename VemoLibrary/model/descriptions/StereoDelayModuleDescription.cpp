/*
 * Describes the stereo delay module with seventeen rows: On, a shared Sync list, Smooth, and
 * left/right pairs for time, sync offset, low cut, high cut, feedback, cross-feed and mix. The
 * feedback and cross rows together give four routes: L to L, R to R, L to R and R to L. The help
 * intro states that the cutoff ranges span 10 octaves.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "VemoLibrary/model/descriptions/DescriptionLists.h"
#include "core/kernels/audio/StereoDelayModuleParameters.h"

namespace vemo {

// Returns a new description on each call. The four Type values below are built once and reused by
// every row with that unit.
ModuleDescription makeStereoDelayModuleDescription() {
    using P = StereoDelayModuleParameter;
    using Type = ModuleParameterDescription::Type;
    // The seconds type serves both delay times and Smooth, which the help describes as the time
    // taken to glide to a newly set delay time.
    const auto seconds = Type::unit(ParameterUnit::seconds);
    // Offset rows stand in for the time rows when Sync is not Free, and the Sync help says the
    // delay is then the product of Offset and the Sync division.
    const auto offset = Type::unit(ParameterUnit::syncOffset);
    // The hertz type applies to both cut filters. Low Cut is the high-pass filter and High Cut the
    // low-pass filter, as their help texts state.
    const auto hertz = Type::unit(ParameterUnit::hertz);
    // The percent type covers both feedback amounts, the two cross-feed amounts and the
    // per-channel mixes.
    const auto percent = Type::unit(ParameterUnit::percent);
    // Help entries follow table order and cover every parameter except On. The Cross rows use a
    // non-ASCII arrow in both their long and short names.
    return ModuleDescription{
        ModuleType::stereoDelay,
        makeStereoDelayModuleAdapter,
        // A time and its sync offset share one short name: the editor shows one of the two.
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            // "Free", then 1/64 ... 1/1.
            {P::sync, {"Sync", "Delay Sync", Type::list(freeOrSyncDivisionItems(-6, 7))}},
            {P::timeL, {"Time L", "Delay L", seconds}},
            {P::timeR, {"Time R", "Delay R", seconds}},
            {P::offsetL, {"Offset L", "Delay L", offset}},
            {P::offsetR, {"Offset R", "Delay R", offset}},
            {P::lowCutL, {"Low Cut L", "Low Cut L", hertz}},
            {P::lowCutR, {"Low Cut R", "Low Cut R", hertz}},
            {P::highCutL, {"High Cut L", "High Cut L", hertz}},
            {P::highCutR, {"High Cut R", "High Cut R", hertz}},
            {P::feedbackL, {"Feedback L", "Feedback L", percent}},
            {P::feedbackR, {"Feedback R", "Feedback R", percent}},
            {P::crossLToR, {"Cross L→R", "Cross L→R", percent}},
            {P::crossRToL, {"Cross R→L", "Cross R→L", percent}},
            {P::smooth, {"Smooth", "Smooth", seconds}},
            {P::mixL, {"Mix L", "Delay Mix L", percent}},
            {P::mixR, {"Mix R", "Delay Mix R", percent}},
        }),
        ModuleHelp{
            "A stereo delay effect module with flexible feedback options. The range of the cutoff "
            "frequency parameters of the filters spans exactly 10 octaves.",
            makeParameterHelp<P>({
                {P::sync,
                 "The tempo-sync value. When set to Free, the delay times are set in seconds. "
                 "Otherwise, the delay times are defined as the product of the Offset and Sync "
                 "parameters."},
                {P::timeL, "The left channel delay time in seconds."},
                {P::timeR, "The right channel delay time in seconds."},
                {P::offsetL, "The left channel tempo-sync offset."},
                {P::offsetR, "The right channel tempo-sync offset."},
                {P::lowCutL,
                 "The high-pass filter's cutoff frequency of the delayed signal's left channel."},
                {P::lowCutR,
                 "The high-pass filter's cutoff frequency of the delayed signal's right channel."},
                {P::highCutL,
                 "The low-pass filter's cutoff frequency of the delayed signal's left channel."},
                {P::highCutR,
                 "The low-pass filter's cutoff frequency of the delayed signal's right channel."},
                {P::feedbackL, "The amount of effect signal's left channel that is routed back to "
                               "the input's left channel."},
                {P::feedbackR, "The amount of effect signal's right channel that is routed back "
                               "to the input's right channel."},
                {P::crossLToR, "The amount of effect signal's left channel that is routed back to "
                               "the input's right channel."},
                {P::crossRToL, "The amount of effect signal's right channel that is routed back "
                               "to the input's left channel."},
                {P::smooth, "The time it takes for the effect to transition to the new delay "
                            "time after it's changed."},
                {P::mixL, "The effect dry/wet mix of the left channel."},
                {P::mixR, "The effect dry/wet mix of the right channel."},
            }),
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
