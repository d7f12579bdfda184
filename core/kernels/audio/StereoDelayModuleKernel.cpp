#include "core/kernels/audio/StereoDelayModuleKernel.h"

#include "core/engine/ModuleFactories.h"
#include "core/engine/TargetClones.h"

#include <algorithm>
#include <cmath>

namespace vemo {

namespace {

/// The host tempo is limited to this range; keeping to it here keeps every synced time in the
/// lines whatever the tempo source says.
constexpr double minTempo = 40.0;
constexpr double maxTempo = 990.0;

} // namespace

StereoDelayModuleKernel::StereoDelayModuleKernel()
    : ModuleKernelPolymorphic(std::size_t(P::count), false) {
    constexpr double maxGain = 0.9900000095367432; // 0.99 in single precision
    parameter(P::on).bindBool(enabled);
    parameter(P::sync).bindInt(sync, 7);
    parameter(P::timeL).bind(timeL, ParameterScalingCurve::squareRoot, true, 0.0, 5.0);
    parameter(P::timeR).bind(timeR, ParameterScalingCurve::squareRoot, true, 0.0, 5.0);
    parameter(P::offsetL).bind(offsetL, ParameterScalingCurve::logarithmic, true, 0.5, 2.0);
    parameter(P::offsetR).bind(offsetR, ParameterScalingCurve::logarithmic, true, 0.5, 2.0);
    for (auto [index, variable] :
         {std::pair{P::lowCutL, &lowCutL}, std::pair{P::lowCutR, &lowCutR},
          std::pair{P::highCutL, &highCutL}, std::pair{P::highCutR, &highCutR}})
        parameter(index).bind(*variable, ParameterScalingCurve::logarithmic, true, 19.5, 19968.0);
    for (auto [index, variable] :
         {std::pair{P::feedbackL, &feedbackL}, std::pair{P::feedbackR, &feedbackR},
          std::pair{P::crossLToR, &crossLToR}, std::pair{P::crossRToL, &crossRToL}})
        parameter(index).bind(*variable, ParameterScalingCurve::linear, true, -maxGain, maxGain);
    parameter(P::smooth).bind(smooth, ParameterScalingCurve::squareRoot, true, 0.0, 1.0);
    parameter(P::mixL).bind(mixL, ParameterScalingCurve::linear, true, 0.0, 1.0);
    parameter(P::mixR).bind(mixR, ParameterScalingCurve::linear, true, 0.0, 1.0);
    reset();
}

void StereoDelayModuleKernel::allocateResources(double rate) {
    if (!(rate > 0.0) || !std::isfinite(rate)) return;
    // 12 seconds: a whole note at 40 BPM times the largest Offset.
    const auto n = static_cast<int32_t>(std::ceil(rate * std::max(maxOffset * 240.0 / 40.0, 5.0)));
    if (leftLine.size != n + 1) leftLine.resize(n);
    if (rightLine.size != n + 1) rightLine.resize(n);
}

void StereoDelayModuleKernel::reset() {
    leftLine.clear();
    rightLine.clear();
    lowCutFilter.cutoff = double2{lowCutL, lowCutR};
    highCutFilter.cutoff = double2{highCutL, highCutR};
    lowCutFilter.reset(sampleRate);
    highCutFilter.reset(sampleRate);
    // Set after the clear, so the glide runs from the previous delay to the new one.
    updateDelays();
    updateGlide();
}

void StereoDelayModuleKernel::updateDelays() {
    double seconds[2] = {timeL, timeR};
    if (sync != 0) {
        // 2^(sync - 7), a power of two: exact as a quotient, without a library call (a
        // modulated time brings the delays here every sample).
        const double note = 1.0 / static_cast<double>(1 << (7 - std::clamp(sync, 1, 7)));
        const double beatsPerMinute = clampNum(lastTempo, minTempo, maxTempo);
        seconds[0] = note * offsetL * 240.0 / beatsPerMinute;
        seconds[1] = note * offsetR * 240.0 / beatsPerMinute;
    }
    leftLine.delay = std::min(seconds[0] * sampleRate, leftLine.maxDelay());
    rightLine.delay = std::min(seconds[1] * sampleRate, rightLine.maxDelay());
}

void StereoDelayModuleKernel::updateGlide() {
    const double x = std::exp(-1.0 / (smooth * sampleRate));
    leftLine.setGlide(x);
    rightLine.setGlide(x);
}

/// Cloned for AVX, whose three-operand forms shorten the two-channel code; without fused
/// multiply-add every clone rounds alike.
VEMO_AVX_CLONES void StereoDelayModuleKernel::step(uint64_t changed, double& left, double& right) {
    const double tempoNow = currentTempo();
    const bool tempoChanged = tempoNow != lastTempo;
    lastTempo = tempoNow;

    // Synced, the delays follow the offsets and the tempo; free, the times alone. A modulated
    // time under sync (or offset when free) leaves them as they are.
    const uint64_t delayBits = bit(P::sync) | (sync != 0 ? bit(P::offsetL) | bit(P::offsetR)
                                                         : bit(P::timeL) | bit(P::timeR));
    if (changed & bit(P::smooth)) updateGlide();
    if ((changed & delayBits) || (tempoChanged && sync != 0)) updateDelays();
    if (changed & (bit(P::lowCutL) | bit(P::lowCutR))) {
        lowCutFilter.cutoff = double2{lowCutL, lowCutR};
        lowCutFilter.updateCoefficients();
    }
    if (changed & (bit(P::highCutL) | bit(P::highCutR))) {
        highCutFilter.cutoff = double2{highCutL, highCutR};
        highCutFilter.updateCoefficients();
    }

    if (!enabled) return;

    const double xL = left;
    const double xR = right;
    // The lines' outputs were read by the previous sample: an echo comes one sample after the
    // line's delay.
    const double2 y = {leftLine.output, rightLine.output};
    const double2 wet = highCutFilter.process(lowCutFilter.process(y));
    leftLine.process(guardedLoopInput(xL + feedbackL * wet[0] + crossRToL * wet[1]));
    rightLine.process(guardedLoopInput(xR + feedbackR * wet[1] + crossLToR * wet[0]));
    left = xL + mixL * (wet[0] - xL);
    right = xR + mixR * (wet[1] - xR);
}

std::unique_ptr<ModuleAdapter> makeStereoDelayModuleAdapter() {
    return makeModuleAdapterFor<StereoDelayModuleKernel>();
}

} // namespace vemo
