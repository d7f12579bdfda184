/*
 * Builds the description of the LFO modulator: module type, adapter factory, a parameter table
 * covering waveform, free or synced timing, shape, phase, depth, bias, cycle count and retrigger
 * mode, and the help texts. Much of the help comes from shared strings such as syncHelp,
 * signalDepthHelp and cyclesHelp.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "VemoLibrary/model/descriptions/DescriptionLists.h"
#include "VemoLibrary/model/descriptions/ModulatorDescriptionTexts.h"
#include "core/kernels/modulation/LFOModuleParameters.h"

namespace vemo {

// The summary joins three texts with blank lines between them: this module's own paragraph,
// modulatorViewsHelp and freeOrSyncedRateHelp; the leading QString makes + concatenate text.
ModuleDescription makeLFOModuleDescription() {
    using P = LFOModuleParameter;
    using Waveform = LFOModuleParameterWaveformItem;
    using Trigger = LFOModuleParameterTriggerModeItem;
    using Type = ModuleParameterDescription::Type;
    return ModuleDescription{
        ModuleType::lfo,
        makeLFOModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::waveform,
             {"Waveform", "LFO Shape",
              Type::list(listTitles<Waveform>({{Waveform::sine, "Sine"},
                                               {Waveform::triangle, "Triangle"},
                                               {Waveform::square, "Square"}}))}},
            {P::sync,
             {"Sync", "LFO Sync", Type::list(freeOrSyncDivisionItemsLongestFirst(-6, 11))}},
            {P::rate, {"Rate", "LFO Rate", Type::unit(ParameterUnit::hertz)}},
            // Shown in Rate's place while Sync is not Free, so it shares Rate's short name.
            {P::offset, {"Offset", "LFO Rate", Type::unit(ParameterUnit::syncOffset)}},
            {P::tilt, {"Tilt", "LFO Tilt", Type::unit(ParameterUnit::percent)}},
            {P::phase, {"Phase", "LFO Phase", Type::unit(ParameterUnit::phase)}},
            {P::depth, {"Depth", "LFO Depth", Type::unit(ParameterUnit::percent)}},
            {P::bias, {"Bias", "LFO Bias", Type::unit(ParameterUnit::percent)}},
            {P::cycles, {"Cycles", "LFO Cycles", Type::unit(ParameterUnit::decimalWithInfinity)}},
            {P::trigger,
             {"Trigger", "LFO Trig",
              Type::list(listTitles<Trigger>({{Trigger::free, "Free"},
                                              {Trigger::retrig, "Retrig"},
                                              {Trigger::legato, "Legato"}}))}},
        }),
        ModuleHelp{
            QString("The module generates an LFO modulation signal that can be used to modulate "
                    "any parameter. The module passes audio and MIDI through unchanged.\n\n") +
                modulatorViewsHelp + "\n\n" + freeOrSyncedRateHelp,
            makeParameterHelp<P>({
                {P::waveform, "The LFO waveform: Sine, Triangle or Square."},
                {P::sync, syncHelp},
                {P::rate,
                 "The LFO rate in hertz. The parameter is in the [0.01, 655.36] range, which "
                 "spans exactly 16 octaves, so a modulation of 6.25% changes the rate by an "
                 "octave."},
                {P::offset, syncOffsetHelp},
                {P::tilt,
                 "Reshapes the waveform. At \u2212100% and +100% the triangle turns into a falling "
                 "or a rising ramp. For the square, the parameter sets the pulse width."},
                {P::phase, "The phase of the LFO waveform."},
                {P::depth, signalDepthHelp},
                {P::bias, signalBiasHelp},
                {P::cycles, cyclesHelp},
                {P::trigger, retriggerModeHelp},
            }),
            makeHelpSections({
                {"Oscilloscope", rateAndDepthScopeHelp},
            }),
        },
    };
}

} // namespace vemo
