/*
 * Describes the pitch follower modulator module: the On switch and a Center frequency in hertz
 * that marks where the modulation signal is 0%.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/modulation/SimpleModulatorModuleParameters.h"

namespace vemo {

ModuleDescription makePitchFollowerModuleDescription() {
    using P = PitchFollowerModuleParameter;
    using Type = ModuleParameterDescription::Type;
    // By the help's scale of 10% per octave, an input one octave above Center gives +10%, and two
    // octaves below gives -20%. Center is the only parameter given help.
    return ModuleDescription{
        ModuleType::pitchFollower,
        makePitchFollowerModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::center, {"Center", "Center", Type::unit(ParameterUnit::hertz)}},
        }),
        ModuleHelp{
            "A polyphonic modulator module whose modulation signal follows the input Pitch "
            "signal. It works like the Key Track input of the MIDI Source module but follows the "
            "exact pitch, pitch bends included. A change in the pitch signal by an octave results "
            "in a 10% change in the modulation signal.",
            makeParameterHelp<P>({
                {P::center,
                 "The zero point of the modulation signal: when the input pitch equals this "
                 "frequency, the signal is 0%."},
            }),
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
