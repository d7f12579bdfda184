/*
 * Describes the simplified LFO module: a waveform list, a Sync list, a Rate in hertz and an Offset
 * for synced timing. Its help mixes module-specific text with texts that come from shared
 * constants. The help intro and the Sync and Offset entries use those constants, so editing them
 * changes every description that uses them.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "VemoLibrary/model/descriptions/DescriptionLists.h"
#include "VemoLibrary/model/descriptions/ModulatorDescriptionTexts.h"
#include "core/kernels/modulation/SimpleLFOModuleParameters.h"

namespace vemo {

// Waveform titles appear in the list type and are also spelled out in the waveform help text, so
// adding or renaming a waveform means updating both.
ModuleDescription makeSimpleLFOModuleDescription() {
    using P = SimpleLFOModuleParameter;
    using Waveform = SimpleLFOModuleParameterWaveformItem;
    using Type = ModuleParameterDescription::Type;
    // The intro is a QString concatenation: the module sentence ends in a space, and a literal
    // space separates the two shared texts. The Rate help gives [0.02, 20.48] Hz, and 20.48 / 0.02
    // = 1024 = 2^10, so 10% of the range is one octave, for example 0.32 Hz to 0.64 Hz.
    return ModuleDescription{
        ModuleType::simpleLFO,
        makeSimpleLFOModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::waveform,
             {"Waveform", "LFO Shape",
              Type::list(listTitles<Waveform>({
                  {Waveform::sine, "Sine"},
                  {Waveform::triangle, "Triangle"},
                  {Waveform::square, "Square"},
                  {Waveform::saw, "Saw"},
                  {Waveform::cosine, "Cosine"},
                  {Waveform::peak, "Peak"},
                  {Waveform::step, "Step"},
                  {Waveform::rampUp, "Ramp Up"},
                  {Waveform::rampDown, "Ramp Down"},
                  {Waveform::randomGlide, "Random Glide"},
                  {Waveform::randomHold, "Random Hold"},
              }))}},
            {P::sync,
             {"Sync", "LFO Sync", Type::list(freeOrSyncDivisionItemsLongestFirst(-6, 11))}},
            {P::rate, {"Rate", "LFO Rate", Type::unit(ParameterUnit::hertz)}},
            // Shown in Rate's place while Sync is not Free, so it shares Rate's short name.
            {P::offset, {"Offset", "LFO Rate", Type::unit(ParameterUnit::syncOffset)}},
        }),
        ModuleHelp{
            QString("The module generates an LFO or random modulation signal. It is a simplified "
                    "version of the LFO and Random modules and can be used to modulate any "
                    "parameter. The module passes audio and MIDI through unchanged. The modulation "
                    "signal only retriggers on note-on events if the module is inserted on an "
                    "instrument lane. ") +
                modulatorViewsHelp + " " + freeOrSyncedRateHelp,
            makeParameterHelp<P>({
                {P::waveform,
                 "The waveform of the modulation signal: Sine, Triangle, Square, Saw, Cosine, "
                 "Peak, Step, Ramp Up, Ramp Down, Random Glide or Random Hold. The dashed line of "
                 "the waveform icon shows whether the signal is bipolar (line in the middle) or "
                 "unipolar (line at the bottom)."},
                {P::sync, syncHelp},
                {P::rate,
                 "The LFO rate in hertz. The parameter is in the [0.02, 20.48] range, which spans "
                 "exactly 10 octaves, so a modulation of 10% doubles or halves the rate."},
                {P::offset, syncOffsetHelp},
            }),
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
