/*
 * Builds the description of the envelope generator modulator: module type, adapter factory, a
 * parameter table for three segments with a time, level and slope each, plus Mode, Legato and
 * Biased, and the help texts. The per-parameter help is left empty; instead the help groups the
 * segment parameters into sections by kind (Time, Slope, Level) and then explains Mode, Legato and
 * Biased.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "VemoLibrary/model/descriptions/ModulatorDescriptionTexts.h"
#include "core/kernels/modulation/EnvelopeGeneratorModuleParameters.h"

namespace vemo {

// Mode, Legato and Biased use short names without the Env prefix that the segment parameters
// carry.
ModuleDescription makeEnvelopeGeneratorModuleDescription() {
    using P = EnvelopeGeneratorModuleParameter;
    using Mode = EnvelopeGeneratorModuleParameterModeItem;
    using Type = ModuleParameterDescription::Type;
    // Shared by the three time parameters; the percent type below serves both the levels and the
    // slopes, so the nine segment entries use only these two types.
    const auto seconds = Type::unit(ParameterUnit::seconds);
    const auto percent = Type::unit(ParameterUnit::percent);
    // The empty braces give no parameter its own help; the sections below explain the segment
    // parameters once per kind and call Level 2 the sustain level and Level 3 the resting level,
    // so the numbering in the table and in that text must match.
    return ModuleDescription{
        ModuleType::envelopeGenerator,
        makeEnvelopeGeneratorModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::mode,
             {"Mode", "Mode",
              Type::list(listTitles<Mode>({{Mode::sustain, "Sustain"},
                                           {Mode::trigger, "Trigger"},
                                           {Mode::loop, "Loop"}}))}},
            {P::time1, {"Time 1", "EnvTime1", seconds}},
            {P::time2, {"Time 2", "EnvTime2", seconds}},
            {P::time3, {"Time 3", "EnvTime3", seconds}},
            {P::level1, {"Level 1", "EnvLevel1", percent}},
            {P::level2, {"Level 2", "EnvLevel2", percent}},
            {P::level3, {"Level 3", "EnvLevel3", percent}},
            {P::slope1, {"Slope 1", "EnvSlope1", percent}},
            {P::slope2, {"Slope 2", "EnvSlope2", percent}},
            {P::slope3, {"Slope 3", "EnvSlope3", percent}},
            {P::legato, {"Legato", "Legato", Type::onOff()}},
            {P::biased, {"Biased", "Biased", Type::onOff()}},
        }),
        ModuleHelp{
            QString("The module generates an envelope modulation signal that follows incoming MIDI "
                    "notes and can be used to modulate any parameter. The time, level and slope of "
                    "every segment of the envelope can be adjusted. The module passes audio and "
                    "MIDI through unchanged.\n\n") +
                modulatorViewsHelp,
            {},
            makeHelpSections({
                {"Time", "The duration of a segment in seconds."},
                {"Slope",
                 "The curvature of a segment, which can be exponential, logarithmic or linear. "
                 "Positive values make the segment move fast at first and slow down towards its "
                 "end, negative values do the opposite. At 0% the segment is a straight line."},
                {"Level",
                 "The level a segment ends at, which is also the level the next segment starts "
                 "from. Level 2 is the sustain level and Level 3 the level the envelope rests "
                 "at."},
                {"Mode",
                 "In the Sustain mode, the envelope holds the sustain level until the note is "
                 "released. In the Trigger mode, the envelope runs through all its segments "
                 "without stopping, which suits one-shot sounds. In the Loop mode, the envelope "
                 "returns to its start after the last segment until the note is released."},
                {"Legato",
                 "When enabled the envelope is not retriggered on a note-on event if another note "
                 "is currently held."},
                {"Biased",
                 "When disabled, the modulation signal is unipolar. When enabled, the signal is "
                 "negative below the sustain level and positive above it."},
            }),
        },
    };
}

} // namespace vemo
