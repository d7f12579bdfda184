/*
 * Describes the degrader: an on switch, a Clock rate in hertz for sample-rate reduction, a Bits
 * depth in the decimal unit and a Mix percentage. It has per-parameter help and a sinusoid graph
 * section.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/audio/DegraderModuleParameters.h"

namespace vemo {

ModuleDescription makeDegraderModuleDescription() {
    using P = DegraderModuleParameter;
    using Type = ModuleParameterDescription::Type;
    // The help's Clock range spans ten octaves because 46.875 × 1024 = 48000. Bits uses the
    // decimal unit rather than the integer one. On the graph, a horizontal drag sets Clock and a
    // vertical drag sets Bits.
    return ModuleDescription{
        ModuleType::degrader,
        makeDegraderModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::clock, {"Clock", "Decimate", Type::unit(ParameterUnit::hertz)}},
            {P::bits, {"Bits", "Bit Crush", Type::unit(ParameterUnit::decimal)}},
            {P::mix, {"Mix", "Degrader", Type::unit(ParameterUnit::percent)}},
        }),
        ModuleHelp{
            "The Degrader module introduces digital distortion to the signal by reducing sample "
            "rate and bit depth.",
            makeParameterHelp<P>({
                {P::clock, "The sample rate of the output signal. The parameter is in the "
                           "[46.875, 48000] range, which spans exactly 10 octaves."},
                {P::bits, "The bit depth of the output signal."},
                {P::mix, "The effect dry/wet mix."},
            }),
            makeHelpSections({
                {"Sinusoid Graph",
                 "The graph displays how a sinusoid with a unity amplitude would be transformed "
                 "by the module given the parameters. Drag it horizontally or vertically to adjust "
                 "the Clock or Bits parameter correspondingly. Double-tap the graph to reset the "
                 "parameters to their default values."},
            }),
        },
    };
}

} // namespace vemo
