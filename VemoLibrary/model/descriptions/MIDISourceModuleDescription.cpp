/*
 * Builds the description of the MIDI source modulator, which turns incoming MIDI data into a
 * modulation signal. A helper assembles the Input list from eight note and channel inputs followed
 * by the MIDI controller titles; the table adds gain, bias and smoothing, and the help explains
 * each input and the transfer-function graph in sections rather than in per-parameter help.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "VemoLibrary/model/ValueNameTables.h"
#include "VemoLibrary/model/descriptions/ModulatorDescriptionTexts.h"
#include "core/kernels/modulation/MIDISourceModuleParameters.h"

namespace vemo {

namespace {

/// The eight note and channel inputs, then control changes 0 to 127 (item 8 + n is CC n).
QStringList inputTitles() {
    using Input = MIDISourceModuleParameterInputItem;
    // listTitles pairs the eight Input enum items with their titles; these form the head of the
    // list, ahead of the controller titles.
    QStringList titles = listTitles<Input>({
        {Input::velocity, "Velocity"},
        {Input::releaseVelocity, "Release Velocity"},
        {Input::keyTrack, "Key Track"},
        {Input::pitchBend, "Pitch Bend"},
        {Input::aftertouch, "Aftertouch"},
        {Input::polyAftertouch, "Poly Aftertouch"},
        {Input::noteGate, "Note-On/Off Gate"},
        {Input::randomOnNoteOn, "Random on Note-On"},
    });
    // Appending after the eight inputs is what makes item 8 + n control change n, so CC 1 lands at
    // item 9; adding an input to the list above would shift every controller item by one.
    titles.append(midiControllerTitles());
    return titles;
}

} // namespace

ModuleDescription makeMIDISourceModuleDescription() {
    using P = MIDISourceModuleParameter;
    using Type = ModuleParameterDescription::Type;
    // The Key Track section fixes a linear map: note 60 gives 0%, note 120 gives +50%, and note
    // 72, an octave above, gives (72 − 60) / 120 = 10%. The summary's trailing space keeps
    // modulatorViewsHelp in the same paragraph.
    return ModuleDescription{
        ModuleType::midiSource,
        makeMIDISourceModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::input, {"Input", "MIDI Source", Type::list(inputTitles())}},
            {P::gain, {"Gain", "Gain", Type::unit(ParameterUnit::percent)}},
            {P::bias, {"Bias", "Bias", Type::unit(ParameterUnit::percent)}},
            {P::smooth, {"Smooth", "Smooth", Type::unit(ParameterUnit::seconds)}},
        }),
        ModuleHelp{
            QString("The module generates a modulation signal from incoming MIDI events. It can be "
                    "used to modulate any parameter. The module passes audio and MIDI through "
                    "unchanged. ") +
                modulatorViewsHelp,
            {},
            makeHelpSections({
                {"Input",
                 "The MIDI information the modulation signal is generated from: the velocity or "
                 "release velocity of notes, the key position, pitch bend, channel or polyphonic "
                 "aftertouch, the note gate, a random value on every note-on event, or any "
                 "control change."},
                {"Key Track",
                 "MIDI notes 0 to 120 are mapped linearly to modulation values from \u221250% to "
                 "+50%. Note 60 (C3) gives 0%, and an octave corresponds to 10%."},
                {"Note-On/Off Gate",
                 "The modulation signal jumps to 100% on a note-on event and back to 0% on a "
                 "note-off event."},
                {"Random on Note-On",
                 "A new random modulation value between 0% and 100% is taken on every note-on "
                 "event."},
                {"Gain and Bias",
                 "The Gain and Bias parameters shape the transfer function that turns the input "
                 "value into the modulation signal. At a Gain of 0% the function is a straight "
                 "line."},
                {"Smooth",
                 "The time constant of the smoothing applied to the modulation signal, which "
                 "otherwise changes in steps."},
                {"Transfer Function Graph",
                 "The graph displays the transfer function with the latest input and output "
                 "values. Drag it vertically to create exponential or logarithmic curves, or "
                 "horizontally to create sigmoid or logit curves. Double-tap the graph to reset "
                 "the function to linear."},
            }),
        },
    };
}

} // namespace vemo
