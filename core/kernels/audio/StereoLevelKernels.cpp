/*
 * Constructs the small gain kernels with their parameter bindings and computes the multipliers
 * their process templates apply. Per-voice parameters fill arrays indexed by voice, and
 * computeGains, computeMatrix and computeGain derive the multipliers only when process sees a
 * change or, for StereoPan, at construction. StereoPanModuleKernel also publishes its two
 * positions through a sequence-locked record, which pullMetadata copies into a member and returns
 * by address. Each factory at the end wraps one kernel type in a module adapter.
 */
#include "core/kernels/audio/StereoLevelKernels.h"

#include "core/engine/ModuleFactories.h"
#include "core/engine/VemoMath.h"

#include <algorithm>
#include <cmath>

namespace vemo {

namespace {

// Scales the quarter-turn cosine and sine so both gains are exactly 1 at centre.
constexpr double sqrt2 = 1.4142135623730951;

template <class E> constexpr std::size_t countOf() {
    return static_cast<std::size_t>(E::count);
}

} // namespace

BalanceModuleKernel::BalanceModuleKernel()
    : ModuleKernelPolymorphic(countOf<BalanceModuleParameter>(), false) {
    parameter(BalanceModuleParameter::on).bindBool(enabled);
    parameter(BalanceModuleParameter::pan)
        .bindPerVoice(pan, ParameterScalingCurve::linear, true, -1.0, 1.0, 0.0);
    // Unity gains until the first pan change, the same values a centred pan produces.
    leftGain.fill(1.0);
    rightGain.fill(1.0);
}

void BalanceModuleKernel::computeGains(int v) {
    // Angle in half-turns: 0 (hard left) ... 0.25 (centre) ... 0.5 (hard right).
    const double theta = 0.25 + 0.25 * pan[v];
    leftGain[v] = sqrt2 * cospi(theta);
    rightGain[v] = sqrt2 * sinpi(theta);
}

DualPanModuleKernel::DualPanModuleKernel()
    : ModuleKernelPolymorphic(countOf<DualPanModuleParameter>(), false) {
    using P = DualPanModuleParameter;
    parameter(P::on).bindBool(enabled);
    parameter(P::left).bindPerVoice(left, ParameterScalingCurve::linear, true, -1.0, 1.0, -1.0);
    parameter(P::right).bindPerVoice(right, ParameterScalingCurve::linear, true, -1.0, 1.0, 1.0);
    // Matches the -1 and +1 defaults: an identity matrix, with both cross terms left at zero.
    leftToLeft.fill(1.0);
    rightToRight.fill(1.0);
}

StereoPanModuleKernel::StereoPanModuleKernel()
    : ModuleKernelPolymorphic(countOf<StereoPanModuleParameter>(), false) {
    using P = StereoPanModuleParameter;
    parameter(P::on).bindBool(enabled);
    parameter(P::pan).bind(pan, ParameterScalingCurve::linear, true, -1.0, 1.0);
    parameter(P::spread).bind(spread, ParameterScalingCurve::linear, true, 0.0, 1.0);
    // Computed here because process recomputes the matrix only on a Pan or Spread change.
    computeMatrix();
}

void StereoPanModuleKernel::computeMatrix() {
    // Spread is limited by the room Pan leaves, so both positions stay inside -1...1.
    const double w = std::min(spread, 1.0 - std::fabs(pan));
    leftPosition = pan - w;
    rightPosition = pan + w;
    // Linear law: position -1 sends all to the left, 0 half to each side, +1 all to the right;
    // position 0 gives leftToLeft 0.5.
    leftToLeft = 0.5 - 0.5 * leftPosition;
    leftToRight = 1.0 - leftToLeft;
    rightToLeft = 0.5 - 0.5 * rightPosition;
    rightToRight = 1.0 - rightToLeft;
}

void StereoPanModuleKernel::publishMetadata() {
    // Both positions go out as one record, so a reader never mixes two moments.
    published.write(StereoPanModuleData{leftPosition, rightPosition});
}

const void* StereoPanModuleKernel::pullMetadata(uint64_t) {
    // Copied into a member so the returned address outlives the read; the id is ignored.
    pulled = published.read();
    return &pulled;
}

MidSideModuleKernel::MidSideModuleKernel()
    : ModuleKernelPolymorphic(countOf<MidSideModuleParameter>(), false) {
    parameter(MidSideModuleParameter::on).bindBool(enabled);
    parameter(MidSideModuleParameter::midSide)
        .bind(midSide, ParameterScalingCurve::linear, true, -1.0, 1.0);
}

PhaseInverterModuleKernel::PhaseInverterModuleKernel()
    : ModuleKernelPolymorphic(countOf<PhaseInverterModuleParameter>(), false) {
    using P = PhaseInverterModuleParameter;
    parameter(P::on).bindBool(enabled);
    parameter(P::left).bindBool(invertLeft);
    parameter(P::right).bindBool(invertRight);
}

LevelModuleKernel::LevelModuleKernel()
    : ModuleKernelPolymorphic(countOf<LevelModuleParameter>(), false) {
    parameter(LevelModuleParameter::on).bindBool(enabled);
    parameter(LevelModuleParameter::level)
        .bindPerVoice(level, ParameterScalingCurve::linear, true, 0.0, 1.0, 1.0);
}

VolumeModuleKernel::VolumeModuleKernel()
    : ModuleKernelPolymorphic(countOf<VolumeModuleParameter>(), false) {
    using P = VolumeModuleParameter;
    parameter(P::on).bindBool(enabled);
    parameter(P::volume).bindPerVoice(volume, ParameterScalingCurve::cubeRoot, true, -120.0, 0.0,
                                      0.0);
    parameter(P::gain).bindPerVoice(gainDecibels, ParameterScalingCurve::linear, true, -36.0, 36.0,
                                    0.0);
    // Unity until the first Volume or Gain change computes it.
    gain.fill(1.0);
}

void VolumeModuleKernel::computeGain(int v) {
    // The two decibel values add before conversion: -6 dB volume with +12 dB gain is 6 dB, about
    // 1.995.
    gain[v] = exp10(0.05 * (volume[v] + gainDecibels[v]));
}

std::unique_ptr<ModuleAdapter> makeBalanceModuleAdapter() {
    return makeModuleAdapterFor<BalanceModuleKernel>();
}
std::unique_ptr<ModuleAdapter> makeDualPanModuleAdapter() {
    return makeModuleAdapterFor<DualPanModuleKernel>();
}
std::unique_ptr<ModuleAdapter> makeStereoPanModuleAdapter() {
    return makeModuleAdapterFor<StereoPanModuleKernel>();
}
std::unique_ptr<ModuleAdapter> makeMidSideModuleAdapter() {
    return makeModuleAdapterFor<MidSideModuleKernel>();
}
std::unique_ptr<ModuleAdapter> makePhaseInverterModuleAdapter() {
    return makeModuleAdapterFor<PhaseInverterModuleKernel>();
}
std::unique_ptr<ModuleAdapter> makeLevelModuleAdapter() {
    return makeModuleAdapterFor<LevelModuleKernel>();
}
std::unique_ptr<ModuleAdapter> makeVolumeModuleAdapter() {
    return makeModuleAdapterFor<VolumeModuleKernel>();
}
std::unique_ptr<ModuleAdapter> makePassthroughModuleAdapter() {
    return makeModuleAdapterFor<PassthroughModuleKernel>();
}

} // namespace vemo
