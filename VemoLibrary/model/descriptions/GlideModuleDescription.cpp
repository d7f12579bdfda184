/*
 * Builds the description of the glide pitch module, which moves the Pitch signal to a new note's
 * value on note-on; its table has a Time/Rate mode, the glide interval in seconds and a
 * Retrig/Legato trigger list.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/modulation/GlideModuleParameters.h"

namespace vemo {

// The Mode and Trigger item enums each get a titled list built by listTitles.
ModuleDescription makeGlideModuleDescription() {
    using P = GlideModuleParameter;
    using Mode = GlideModuleParameterModeItem;
    using Trigger = GlideModuleParameterTriggerItem;
    using Type = ModuleParameterDescription::Type;
    // Interval means different things per mode: in Time mode every glide lasts Interval, while in
    // Rate mode it is the time per octave, so with 0.5 s a two-octave jump takes 1 s. Its short
    // name is just "Glide".
    return ModuleDescription{
        ModuleType::glide,
        makeGlideModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::mode,
             {"Mode", "GlideMode",
              Type::list(listTitles<Mode>({{Mode::time, "Time"}, {Mode::rate, "Rate"}}))}},
            {P::interval, {"Interval", "Glide", Type::unit(ParameterUnit::seconds)}},
            {P::trigger,
             {"Trigger", "GlideTrig",
              Type::list(listTitles<Trigger>(
                  {{Trigger::retrig, "Retrig"}, {Trigger::legato, "Legato"}}))}},
        }),
        ModuleHelp{
            "A Pitch Processor module that glides the Pitch signal to the new value on a note-on "
            "event.",
            makeParameterHelp<P>({
                {P::mode,
                 "The glide mode. In the Time mode, every glide takes the same time whatever the "
                 "interval between the notes. In the Rate mode, the pitch moves at a constant "
                 "speed, so wider intervals take longer."},
                {P::interval,
                 "In the Time mode, the time it takes to glide from one note to the next. In the "
                 "Rate mode, the time it takes to glide by an octave."},
                {P::trigger,
                 "In the Retrig mode, every new note glides from the previous pitch. In the "
                 "Legato mode, only a note played while another note is held glides."},
            }),
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
