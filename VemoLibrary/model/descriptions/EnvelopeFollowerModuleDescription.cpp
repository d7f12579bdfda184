/*
 * Builds the description of the envelope follower modulator: its module type and adapter factory,
 * a parameter table with the Peak/RMS mode list and three time parameters in seconds, and help
 * texts. The general help joins module-specific text with the shared modulatorViewsHelp, and one
 * extra section explains dragging on the oscilloscope.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "VemoLibrary/model/descriptions/ModulatorDescriptionTexts.h"
#include "core/kernels/modulation/EnvelopeFollowerModuleParameters.h"

namespace vemo {

// The Oscilloscope section ties horizontal and vertical drags to Attack and Release and a
// double-tap to their defaults, so renaming either parameter means updating that section too.
ModuleDescription makeEnvelopeFollowerModuleDescription() {
    using P = EnvelopeFollowerModuleParameter;
    using Mode = EnvelopeFollowerModuleParameterModeItem;
    using Type = ModuleParameterDescription::Type;
    // The leading QString makes + join text rather than operate on raw literals, and the blank
    // line at the end of the first string keeps modulatorViewsHelp in its own paragraph.
    return ModuleDescription{
        ModuleType::envelopeFollower,
        makeEnvelopeFollowerModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::mode,
             {"Mode", "EF Mode",
              Type::list(listTitles<Mode>({{Mode::peak, "Peak"}, {Mode::rms, "RMS"}}))}},
            {P::attack, {"Attack", "EF Attack", Type::unit(ParameterUnit::seconds)}},
            {P::hold, {"Hold", "EF Hold", Type::unit(ParameterUnit::seconds)}},
            {P::release, {"Release", "EF Release", Type::unit(ParameterUnit::seconds)}},
        }),
        ModuleHelp{
            QString("The module generates a unipolar envelope modulation signal that follows its "
                    "audio input. It can be used to modulate any parameter. The module passes "
                    "audio and MIDI through unchanged.\n\n") +
                modulatorViewsHelp,
            makeParameterHelp<P>({
                {P::mode,
                 "The detection mode. In the Peak mode, the envelope follows the peak level of "
                 "the input signal. In the RMS mode, it follows its RMS level."},
                {P::attack, "The attack time of the envelope follower."},
                {P::hold, "The hold time of the envelope follower."},
                {P::release, "The release time of the envelope follower."},
            }),
            makeHelpSections({
                {"Oscilloscope",
                 "The graph displays the modulation signal. Drag it horizontally or vertically to "
                 "adjust the Attack or Release parameter correspondingly. Double-tap the graph to "
                 "reset the parameters to their default values."},
            }),
        },
    };
}

} // namespace vemo
