/*
 * Binds the amp envelope's per-voice times and sustain, derives the one-pole coefficient and base
 * of each stage per voice, and reports when the envelope is at rest or keeps every voice silent.
 * Each base is the stage's aim times (1 - coef), so the fixed point of x = base + coef*x is that
 * aim: 1 + attackTargetRatio for attack, sustain - decayReleaseTargetRatio for decay, and
 * -decayReleaseTargetRatio for release. Aiming past each goal lets the curve reach it in the set
 * time.
 */
#include "core/kernels/audio/AmpEnvelopeModuleKernel.h"

#include "core/engine/ModuleFactories.h"

#include <cmath>

namespace vemo {

namespace {
// Upper bound for attack, decay and release, in seconds, since coefficient multiplies a time by
// the sample rate.
constexpr double maximumTime = 20.0;
}

AmpEnvelopeModuleKernel::AmpEnvelopeModuleKernel()
    : ModuleKernelPolymorphic(static_cast<std::size_t>(AmpEnvelopeModuleParameter::count), true) {
    using P = AmpEnvelopeModuleParameter;
    parameter(P::on).bindBool(enabled);
    parameter(P::type).bindInt(type,
                               static_cast<int32_t>(AmpEnvelopeModuleParameterTypeItem::count) - 1);
    parameter(P::attack).bindPerVoice(attack, ParameterScalingCurve::cubeRoot, true, minimumTime,
                                      maximumTime, 0.001);
    parameter(P::decay).bindPerVoice(decay, ParameterScalingCurve::cubeRoot, true, minimumTime,
                                     maximumTime, 0.5);
    parameter(P::sustain)
        .bindPerVoice(sustain, ParameterScalingCurve::squareRoot, true, 0.0, 1.0, 1.0);
    parameter(P::release)
        .bindPerVoice(release, ParameterScalingCurve::cubeRoot, true, minimumTime, maximumTime,
                      0.5);
    parameter(P::legato).bindBool(legato);
    reset();
}

namespace {
/// log((1 + ratio) / ratio) of the two segment targets, taken once: a modulated time
/// recomputes its coefficient every sample.
const double attackLogRatio = std::log((1.0 + AmpEnvelopeModuleKernel::attackTargetRatio) /
                                       AmpEnvelopeModuleKernel::attackTargetRatio);
const double decayReleaseLogRatio =
    std::log((1.0 + AmpEnvelopeModuleKernel::decayReleaseTargetRatio) /
             AmpEnvelopeModuleKernel::decayReleaseTargetRatio);
} // namespace

// Over n = time*sampleRate samples, coef^n = exp(-logRatio) = ratio/(1 + ratio). Attack from 0
// starts 1 + ratio from its aim and ends ratio from it, so it is exactly at 1 after the attack
// time.
double AmpEnvelopeModuleKernel::coefficient(double time, double logRatio) const {
    return std::exp(-logRatio / (time * sampleRate));
}

void AmpEnvelopeModuleKernel::computeAttack(int v) {
    attackCoef[v] = coefficient(attack[v], attackLogRatio);
    attackBase[v] = (1.0 + attackTargetRatio) * (1.0 - attackCoef[v]);
}

void AmpEnvelopeModuleKernel::computeDecay(int v) {
    decayCoef[v] = coefficient(decay[v], decayReleaseLogRatio);
    // The decay aim depends on sustain, so a changed sustain needs computeDecay again.
    decayBase[v] = (sustain[v] - decayReleaseTargetRatio) * (1.0 - decayCoef[v]);
}

void AmpEnvelopeModuleKernel::computeRelease(int v) {
    releaseCoef[v] = coefficient(release[v], decayReleaseLogRatio);
    // From level 1 the distance to -ratio shrinks to ratio over the release time, so release
    // reaches exactly 0 then.
    releaseBase[v] = -decayReleaseTargetRatio * (1.0 - releaseCoef[v]);
}

bool AmpEnvelopeModuleKernel::atRest() const {
    // Off, the silence passes through and 0 is pushed; on, an idle voice holds its level 0.
    const int n = laneVoices();
    // True when every voice's output is 0 and, with the envelope on, every voice is idle; when
    // off, only the outputs count.
    if (!allZero(output.data(), n)) return false;
    if (enabled)
        for (int v = 0; v < n; ++v)
            if (stage[v] != Stage::idle) return false;
    return true;
}

bool AmpEnvelopeModuleKernel::silencesVoices() const {
    // Stricter than atRest: it also needs the envelope on and no pending flags on parameters[0].
    if (!enabled || parameters[0].pendingFlags() != 0) return false;
    const int n = laneVoices();
    if (!allZero(output.data(), n)) return false;
    for (int v = 0; v < n; ++v)
        if (stage[v] != Stage::idle) return false;
    return true;
}

void AmpEnvelopeModuleKernel::reset() {
    stage.fill(Stage::idle);
    output.fill(0.0);
    // All 8 voices get coefficients whatever laneVoices returns, so a lane of any width finds them
    // set.
    for (int v = 0; v < 8; ++v) {
        computeAttack(v);
        computeDecay(v);
        computeRelease(v);
    }
}

// renderBlock is instantiated here for lanes of 1, 2, 4 and 8 voices.
template void AmpEnvelopeModuleKernel::renderBlock<1>(MIDIMessageVector&, LaneVoiceState&,
                                                      RenderBlock&);
template void AmpEnvelopeModuleKernel::renderBlock<2>(MIDIMessageVector&, LaneVoiceState&,
                                                      RenderBlock&);
template void AmpEnvelopeModuleKernel::renderBlock<4>(MIDIMessageVector&, LaneVoiceState&,
                                                      RenderBlock&);
template void AmpEnvelopeModuleKernel::renderBlock<8>(MIDIMessageVector&, LaneVoiceState&,
                                                      RenderBlock&);

std::unique_ptr<ModuleAdapter> makeAmpEnvelopeModuleAdapter() {
    return makeModuleAdapterFor<AmpEnvelopeModuleKernel>();
}

} // namespace vemo
