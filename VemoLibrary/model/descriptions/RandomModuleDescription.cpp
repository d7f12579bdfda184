/*
 * Describes the random modulator module: the On switch, a three-algorithm Mode, a tempo Sync list
 * with Free, and Rate or Offset for the speed, then Tilt, Smooth, Phase, Depth, Bias, Cycles and a
 * retrigger mode. Much of its help comes from the shared texts in ModulatorDescriptionTexts.h,
 * either joined into the summary or used as per-parameter entries, so edits there show up here.
 * The sections explain how Tilt acts in each Mode and describe the oscilloscope gestures.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "VemoLibrary/model/descriptions/DescriptionLists.h"
#include "VemoLibrary/model/descriptions/ModulatorDescriptionTexts.h"
#include "core/kernels/modulation/RandomModuleParameters.h"

namespace vemo {

ModuleDescription makeRandomModuleDescription() {
    using P = RandomModuleParameter;
    using Mode = RandomModuleParameterModeItem;
    using Trigger = RandomModuleParameterTriggerModeItem;
    using Type = ModuleParameterDescription::Type;
    // The Sync list comes from freeOrSyncDivisionItemsLongestFirst(-6, 11), a different helper
    // from the one the Note Echo and Note Length lists use. Rate spans 0.01 to 655.36 Hz per its
    // help: 0.01 × 2^16 = 655.36, which is 16 octaves, and 100% / 16 = 6.25% per octave. Cycles
    // uses decimalWithInfinity so it can reach the endless setting that cyclesHelp names. The
    // summary starts as a QString because a string literal plus a char array would not compile as
    // concatenation. The section titles match the Mode titles, plus Oscilloscope for the shared
    // scope text.
    return ModuleDescription{
        ModuleType::random,
        makeRandomModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::mode,
             {"Mode", "Rand Mode",
              Type::list(listTitles<Mode>({{Mode::randomI, "Random I"},
                                           {Mode::randomII, "Random II"},
                                           {Mode::chance, "Chance"}}))}},
            {P::sync,
             {"Sync", "Rand Sync", Type::list(freeOrSyncDivisionItemsLongestFirst(-6, 11))}},
            {P::rate, {"Rate", "Rand Rate", Type::unit(ParameterUnit::hertz)}},
            // Shown in Rate's place while Sync is not Free, so it shares Rate's short name.
            {P::offset, {"Offset", "Rand Rate", Type::unit(ParameterUnit::syncOffset)}},
            {P::tilt, {"Tilt", "Rand Tilt", Type::unit(ParameterUnit::percent)}},
            {P::smooth, {"Smooth", "RandSmooth", Type::unit(ParameterUnit::seconds)}},
            {P::phase, {"Phase", "Rand Phase", Type::unit(ParameterUnit::phase)}},
            {P::depth, {"Depth", "Rand Depth", Type::unit(ParameterUnit::percent)}},
            {P::bias, {"Bias", "Rand Bias", Type::unit(ParameterUnit::percent)}},
            {P::cycles, {"Cycles", "RandCycles", Type::unit(ParameterUnit::decimalWithInfinity)}},
            {P::trigger,
             {"Trigger", "Rand Trig",
              Type::list(listTitles<Trigger>({{Trigger::free, "Free"},
                                              {Trigger::retrig, "Retrig"},
                                              {Trigger::legato, "Legato"}}))}},
        }),
        ModuleHelp{
            QString("The module generates a random modulation signal that can be used to modulate "
                    "any parameter. The module passes audio and MIDI through unchanged. ") +
                modulatorViewsHelp + " " + freeOrSyncedRateHelp,
            makeParameterHelp<P>({
                {P::mode,
                 "The algorithm that generates the random values: Random I, Random II or Chance. "
                 "The sections below describe them."},
                {P::sync, syncHelp},
                {P::rate,
                 "The rate at which a new random value is taken, in hertz. The parameter is in "
                 "the [0.01, 655.36] range, which spans exactly 16 octaves, so a modulation of "
                 "6.25% changes the rate by an octave."},
                {P::offset, syncOffsetHelp},
                {P::tilt,
                 "Skews the distribution of the random values. Its effect depends on the Mode "
                 "parameter."},
                {P::smooth, "The time constant of the smoothing applied to the modulation signal."},
                {P::phase, "The phase of the modulation signal."},
                {P::depth, signalDepthHelp},
                {P::bias, signalBiasHelp},
                {P::cycles, cyclesHelp},
                {P::trigger, retriggerModeHelp},
            }),
            makeHelpSections({
                {"Random I",
                 "At a Tilt of 0% the random values are evenly distributed. Towards +100% high "
                 "values become more likely, towards \u2212100% low values."},
                {"Random II",
                 "At a Tilt of 0% the random values are evenly distributed. Towards +100% values "
                 "close to the extremes become more likely, towards \u2212100% values close to the "
                 "midpoint."},
                {"Chance",
                 "Only the maximum or the minimum value is taken. At a Tilt of 0% both are equally "
                 "likely. Towards +100% the maximum becomes more likely, towards \u2212100% the "
                 "minimum."},
                {"Oscilloscope", rateAndDepthScopeHelp},
            }),
        },
    };
}

} // namespace vemo
