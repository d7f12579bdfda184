/*
 * Sets up the three static pitch kernels. Their constructors bind parameters, and reset
 * precomputes each of the eight voices' fixed pitch or factor, which process then applies to the
 * lane's pitch. Pitch Ratio also publishes the current voice's numerator and denominator through a
 * seqlock record, which pullMetadata copies out.
 */
#include "core/kernels/modulation/StaticPitchKernels.h"

#include "core/engine/ModuleFactories.h"

#include <cmath>

namespace vemo {

namespace {

template <class E> constexpr std::size_t countOf() {
    return static_cast<std::size_t>(E::count);
}

// The highest selectable note: 440 * 2^(51/12), about 8372 Hz.
constexpr int32_t highestNote = 120;

} // namespace

FixedPitchModuleKernel::FixedPitchModuleKernel()
    : ModuleKernelPolymorphic(countOf<FixedPitchModuleParameter>(), false) {
    using P = FixedPitchModuleParameter;
    parameter(P::on).bindBool(enabled);
    parameter(P::mode).bindInt(mode,
                               static_cast<int32_t>(FixedPitchModuleParameterModeItem::count) - 1);
    parameter(P::note).bindInt(note, highestNote);
    parameter(P::frequency)
        .bindPerVoice(frequency, ParameterScalingCurve::logarithmic, true, 19.5, 19968.0, 261.6256);
    reset();
}

void FixedPitchModuleKernel::computePitch(int v) {
    // Note mode: note 60 gives 440 * 2^(-9/12), about 261.63 Hz, the Frequency default.
    fixedPitch[v] = mode == static_cast<int32_t>(FixedPitchModuleParameterModeItem::frequency)
                        ? frequency[v]
                        : 440.0 * std::exp2((note - 69) / 12.0);
}

void FixedPitchModuleKernel::reset() {
    for (int v = 0; v < 8; ++v) computePitch(v);
}

RelativePitchModuleKernel::RelativePitchModuleKernel()
    : ModuleKernelPolymorphic(countOf<RelativePitchModuleParameter>(), false) {
    using P = RelativePitchModuleParameter;
    parameter(P::on).bindBool(enabled);
    parameter(P::semitones)
        .bindPerVoice(semitones, ParameterScalingCurve::linearIntegerSteps, true, -24.0, 24.0, 0.0);
    parameter(P::cents).bindPerVoice(cents, ParameterScalingCurve::linearIntegerSteps, true, -50.0,
                                     50.0, 0.0);
    reset();
}

void RelativePitchModuleKernel::computeFactor(int v) {
    factor[v] = relativePitchFactor(semitones[v], cents[v]);
}

void RelativePitchModuleKernel::reset() {
    for (int v = 0; v < 8; ++v) computeFactor(v);
}

PitchRatioModuleKernel::PitchRatioModuleKernel()
    : ModuleKernelPolymorphic(countOf<PitchRatioModuleParameter>(), false) {
    using P = PitchRatioModuleParameter;
    parameter(P::on).bindBool(enabled);
    parameter(P::numerator)
        .bindPerVoice(numerator, ParameterScalingCurve::stepped, true, 1.0, 24.0, 1.0);
    parameter(P::denominator)
        .bindPerVoice(denominator, ParameterScalingCurve::stepped, true, 1.0, 24.0, 1.0);
    // Starts at 1:1, so a pull before the first publish still reads a whole ratio.
    published.write(PitchRatioModuleData{1, 1});
    reset();
}

void PitchRatioModuleKernel::computeFactor(int v) {
    // 3 / 2 gives a factor of 1.5; Denominator is bound to 1...24.
    factor[v] = numerator[v] / denominator[v];
}

void PitchRatioModuleKernel::reset() {
    for (int v = 0; v < 8; ++v) computeFactor(v);
}

void PitchRatioModuleKernel::publishMetadata() {
    // Masking with 7 keeps the index within the eight voice slots.
    const auto v = static_cast<std::size_t>(currentVoice & 7);
    published.write(PitchRatioModuleData{static_cast<int32_t>(numerator[v]),
                                         static_cast<int32_t>(denominator[v])});
}

const void* PitchRatioModuleKernel::pullMetadata(uint64_t) {
    // Copied into a member so the returned pointer stays valid after the call; the id is ignored.
    pulled = published.read();
    return &pulled;
}

// Each factory wraps one kernel type in its module adapter.
std::unique_ptr<ModuleAdapter> makeFixedPitchModuleAdapter() {
    return makeModuleAdapterFor<FixedPitchModuleKernel>();
}
std::unique_ptr<ModuleAdapter> makeRelativePitchModuleAdapter() {
    return makeModuleAdapterFor<RelativePitchModuleKernel>();
}
std::unique_ptr<ModuleAdapter> makePitchRatioModuleAdapter() {
    return makeModuleAdapterFor<PitchRatioModuleKernel>();
}

} // namespace vemo
