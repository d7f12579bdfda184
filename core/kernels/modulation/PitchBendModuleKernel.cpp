/*
 * Binds the Pitch Bend parameters, resets the bend, and turns the published bend and ranges into
 * the semitone value and range fraction the editor shows.
 */
#include "core/kernels/modulation/PitchBendModuleKernel.h"

#include "core/engine/ModuleFactories.h"

namespace vemo {

PitchBendModuleKernel::PitchBendModuleKernel()
    : ModuleKernelPolymorphic(static_cast<std::size_t>(PitchBendModuleParameter::count), false) {
    using P = PitchBendModuleParameter;
    parameter(P::on).bindBool(enabled);
    parameter(P::upRange).bind(upRange, ParameterScalingCurve::stepped, true, 1.0, 48.0);
    parameter(P::downRange).bind(downRange, ParameterScalingCurve::stepped, true, 1.0, 48.0);
    published.write(Published{0.0, 1.0, 1.0});
    reset();
}

// Both scales are recomputed here because they depend on the current ranges.
void PitchBendModuleKernel::reset() {
    computeUpScale();
    computeDownScale();
    bend = 0.0;
    bendFactor = 1.0;
}

void PitchBendModuleKernel::publishMetadata() {
    published.write(Published{bend, upRange, downRange});
}

// A positive bend is divided by the up range and any other bend by the down range. For example, a
// bend of 1/6 octave with an up range of 2 gives 2 semitones and 1.0.
const void* PitchBendModuleKernel::pullMetadata(uint64_t) {
    const Published p = published.read();
    pulled.displayValue = p.bend * 12.0;
    pulled.normalizedValue =
        pulled.displayValue / (pulled.displayValue > 0.0 ? p.upRange : p.downRange);
    return &pulled;
}

std::unique_ptr<ModuleAdapter> makePitchBendModuleAdapter() {
    return makeModuleAdapterFor<PitchBendModuleKernel>();
}

} // namespace vemo
