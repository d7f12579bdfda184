/*
 * Builds the chorus: it binds the parameters, sizes the four delay lanes to the sample rate, and
 * renders one frame at a time in step. reset must run once the sample rate is known, because the
 * LFO increments, the delay bounds in samples and the smoothing coefficient all come from it. Each
 * step first takes parameter changes, then wraps both LFO phase pairs and computes their sines. It
 * then glides the depth, sets the four delays, and mixes the lines' output back into the voice.
 */
#include "core/kernels/audio/ChorusModuleKernel.h"

#include "core/engine/ModuleFactories.h"
#include "core/engine/TargetClones.h"

#include <cmath>

namespace vemo {

namespace {
constexpr double minRate = 0.019500000402331352; // single-precision bounds, 10 octaves apart
constexpr double maxRate = 19.968000411987305;
} // namespace

ChorusModuleKernel::ChorusModuleKernel() : ModuleKernelPolymorphic(std::size_t(P::count), false) {
    parameter(P::on).bindBool(enabled);
    parameter(P::rate1).bind(rate1, ParameterScalingCurve::logarithmic, true, minRate, maxRate);
    parameter(P::rate2).bind(rate2, ParameterScalingCurve::logarithmic, true, minRate, maxRate);
    // Not ramped by the parameter: the kernel glides the squared intensity itself.
    parameter(P::intensity).bind(intensity, ParameterScalingCurve::linear, false, 0.0, 1.0);
    parameter(P::mix).bind(mix, ParameterScalingCurve::linear, true, 0.0, 1.0);
    // Seeds the target before reset, which copies it into the smoothed depth so the first frames
    // start at the bound intensity instead of gliding from 0.
    depthTarget = intensity * intensity;
    reset();
}

void ChorusModuleKernel::allocateResources(double rate) {
    // A rate that is zero, negative, NaN or infinite leaves the lines as they are.
    if (!(rate > 0.0) || !std::isfinite(rate)) return;
    // At 48000 Hz, n = round(48000 * 30 * 0.001) = 1440 samples, the longest delay the sweep can
    // reach.
    const auto n = static_cast<int32_t>(std::round(rate * maxDelayMs * 0.001));
    if (lines.size != n + 1) lines.resize(n);
}

void ChorusModuleKernel::reset() {
    updateIncrements();
    lfo1Phase = double2{0.0, 0.25};
    lfo2Phase = double2{0.75, 0.75};
    // At 48000 Hz: a minimum of 480 samples and a range of 1440 - 480 = 960.
    minDelaySamples = std::round(sampleRate * minDelayMs * 0.001);
    delayRangeSamples = std::round(sampleRate * maxDelayMs * 0.001) - minDelaySamples;
    lines.clear();
    depthSmoothed = depthTarget;
    smoothingCoefficient = std::exp(-1.0 / (0.02 * sampleRate));
}

void ChorusModuleKernel::updateIncrements() {
    // Lane 1 of the first pair drives the left line at the side rate, just as lane 0 of the second
    // pair drives the right line; the right line starts half a cycle from the left.
    lfo1Increment = double2{rate1, rate2} / sampleRate;
    lfo2Increment = double2{rate2, rate2} / sampleRate;
}

/// Cloned for AVX, whose three-operand forms shorten the two-channel code; without fused
/// multiply-add every clone rounds alike.
VEMO_AVX_CLONES void ChorusModuleKernel::step(uint64_t changed, double& left, double& right) {
    // Changes are taken before the On check, so the increments and depth target stay current while
    // off.
    if (changed & (bit(P::rate1) | bit(P::rate2))) updateIncrements();
    if (changed & bit(P::intensity)) depthTarget = intensity * intensity;

    if (!enabled) return;

    for (int i = 0; i < 2; ++i) {
        // The phases are wrapped into 0...almostOne, so rounding never hands the sine a full 1.
        lfo1Phase[i] = std::min(lfo1Phase[i] - floorFast(lfo1Phase[i]), DelayLine::almostOne);
        lfo2Phase[i] = std::min(lfo2Phase[i] - floorFast(lfo2Phase[i]), DelayLine::almostOne);
    }
    // The three lines' sines on one vector (the fourth lane repeats the right line's), each
    // lane as the scalar sine gives it.
    const double4 s =
        sinpiFast(2.0 * double4{lfo1Phase[0], lfo1Phase[1], lfo2Phase[0], lfo2Phase[1]});
    const double2 s1 = {s[0], s[1]};
    const double s2 = s[2];

    const double c = smoothingCoefficient;
    depthSmoothed = (1.0 - c) * depthTarget + c * depthSmoothed;
    // With Intensity 0.5 the depth settles at 0.25, so at 48000 Hz r = 240 and each delay sweeps
    // 480...720 samples.
    const double r = depthSmoothed * delayRangeSamples;
    lines.delay = minDelaySamples + (0.5 + 0.5 * double4{s1[0], s1[1], s2, s2}) * r;

    const double xL = left;
    const double xR = right;
    const double halfL = 0.5 * xL, halfR = 0.5 * xR;
    // The mid lane takes half the sum and each side lane half its channel; each wet channel is the
    // mid output plus its own side.
    lines.process(double4{halfL + halfR, halfL, halfR, halfR});
    const double4 y = lines.output;
    const double wetL = y[0] + y[1];
    const double wetR = y[0] + y[2];
    // Crossfade between dry and wet: mix 0 is dry only, 1 is wet only.
    left = xL + mix * (wetL - xL);
    right = xR + mix * (wetR - xR);

    lfo1Phase += lfo1Increment;
    lfo2Phase += lfo2Increment;
}

std::unique_ptr<ModuleAdapter> makeChorusModuleAdapter() {
    return makeModuleAdapterFor<ChorusModuleKernel>();
}

} // namespace vemo
