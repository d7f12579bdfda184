/*
 * Binds the ring modulator's On, carrier Frequency and Character, then resets the carrier to phase
 * 0 with its increment and diode shape derived.
 */
#include "core/kernels/audio/RingModModuleKernel.h"

#include "core/engine/ModuleFactories.h"

namespace vemo {

RingModModuleKernel::RingModModuleKernel() : ModuleKernelPolymorphic(std::size_t(P::count), false) {
    parameter(P::on).bindBool(enabled);
    parameter(P::frequency).bind(frequency, ParameterScalingCurve::logarithmic, true, 8.0, 8192.0);
    parameter(P::character).bind(character, ParameterScalingCurve::linear, true, 0.0, 1.0);
    reset();
}

void RingModModuleKernel::reset() {
    carrierPhase = 0.0;
    // Cycles per sample: 130.81 Hz at 48000 Hz gives about 0.002725.
    carrierIncrement = frequency * (1.0 / sampleRate);
    updateCharacter();
}

std::unique_ptr<ModuleAdapter> makeRingModModuleAdapter() {
    return makeModuleAdapterFor<RingModModuleKernel>();
}

} // namespace vemo
