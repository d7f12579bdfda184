/*
 * Describes the digital delay: an on switch, a Mode choice of stereo or left/right ping-pong, and
 * a Sync choice whose first item is Free. These are followed by Time, Offset, Feedback, two cut
 * filters and Mix. Both choice lists come from listTitles with explicit enum items, and every
 * parameter except On has help.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/audio/DigitalDelayModuleParameters.h"

namespace vemo {

// The Mode and Sync aliases name the two item enums behind the choice lists. Sync holds nine
// items: Free plus eight fractions from 1/16 up to 1/1, listed in increasing length.
ModuleDescription makeDigitalDelayModuleDescription() {
    using P = DigitalDelayModuleParameter;
    using Mode = DigitalDelayModuleParameterModeItem;
    using Sync = DigitalDelayModuleParameterSyncItem;
    using Type = ModuleParameterDescription::Type;
    // Time and Offset both stay in the table. Per the Sync help, Free uses Time in seconds, and
    // any other item uses Offset × Sync. So 1/4 at 150% gives 3/8, and 1/8 at the 50% floor gives
    // 1/16. Low Cut is a high-pass and High Cut a low-pass on the delayed signal. Per the summary,
    // Feedback above 100% lets repeats build, held by hard clipping above +6 dBFS. The help
    // entries are listed in a different order from the table, each with its own parameter key.
    return ModuleDescription{
        ModuleType::digitalDelay,
        makeDigitalDelayModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::mode,
             {"Mode", "Delay Mode",
              Type::list(listTitles<Mode>(
                  {{Mode::stereo, "Stereo"}, {Mode::pingL, "Ping L"}, {Mode::pingR, "Ping R"}}))}},
            {P::sync,
             {"Sync", "Delay Sync",
              Type::list(listTitles<Sync>({{Sync::free, "Free"},
                                           {Sync::oneSixteenth, "1/16"},
                                           {Sync::oneEighth, "1/8"},
                                           {Sync::threeSixteenths, "3/16"},
                                           {Sync::oneQuarter, "1/4"},
                                           {Sync::fiveSixteenths, "5/16"},
                                           {Sync::threeEighths, "3/8"},
                                           {Sync::oneHalf, "1/2"},
                                           {Sync::whole, "1/1"}}))}},
            {P::time, {"Time", "Delay", Type::unit(ParameterUnit::seconds)}},
            {P::offset, {"Offset", "Delay", Type::unit(ParameterUnit::syncOffset)}},
            {P::feedback, {"Feedback", "Delay FB", Type::unit(ParameterUnit::percent)}},
            {P::lowCut, {"Low Cut", "Low Cut", Type::unit(ParameterUnit::hertz)}},
            {P::highCut, {"High Cut", "High Cut", Type::unit(ParameterUnit::hertz)}},
            {P::mix, {"Mix", "Delay Mix", Type::unit(ParameterUnit::percent)}},
        }),
        ModuleHelp{
            "A delay effect with straight repeats and ping-pong options. You can let the delayed "
            "signal accumulate by setting the Feedback parameter above 100%. To keep it under "
            "control the feedback signal is hard-clipped above +6dBFS. The Clip indicator will "
            "light up when this happens. This feature can be used creatively to achieve "
            "interesting results.",
            makeParameterHelp<P>({
                {P::mode, "The delay modes with straight repeats and ping-pong options."},
                {P::sync, "The tempo-sync value. When set to Free, the delay time is set in "
                          "seconds. Otherwise, the delay time is defined as the product of the "
                          "Offset and Sync parameters."},
                {P::time, "The delay time in seconds."},
                {P::offset, "A percentage value in the 50-200% range. At 100%, the delay amount "
                            "is the same as the value of the Sync parameter."},
                {P::lowCut, "The cutoff frequency of the high-pass filter processing the delayed "
                            "signal."},
                {P::highCut, "The cutoff frequency of the low-pass filter processing the delayed "
                             "signal."},
                {P::feedback, "The amount of the delayed signal that is routed back to the "
                              "input."},
                {P::mix, "The effect dry/wet mix."},
            }),
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
