/*
 * A comb filter per voice. Each frame writes the input plus filtered feedback into a ring of
 * positions, reads one delayed, interpolated sample per channel, and feeds it back through a
 * low-pass one-pole. Blend times the input plus feedforward times the delayed sample goes out
 * through a second, high-pass one-pole. The ring interleaves the voices, stride values per
 * position, so position p of voice v sits at p * stride + v. allocateResources prepares larger
 * buffers aside, and reset swaps them in, sizes the ring and clears every state, so process relies
 * on reset having run for the present rate and voice count.
 */
#include "core/kernels/audio/CombFilterModuleKernel.h"

#include "core/engine/ModuleFactories.h"
#include "core/engine/VemoMath.h"

#include <algorithm>
#include <cmath>

namespace vemo {

namespace {
using P = CombFilterModuleParameter;
constexpr double lowestCutoff = 19.5;
constexpr double highestCutoff = 19968.0;
/// The largest double below 1: the interpolation weight never reaches the next position.
constexpr double largestBelowOne = 0.9999999999999999;
} // namespace

CombFilterModuleKernel::CombFilterModuleKernel()
    : ModuleKernelPolymorphic(static_cast<std::size_t>(P::count), false) {
    parameter(P::on).bindBool(enabled);
    parameter(P::mode).bindInt(mode, 2);
    parameter(P::frequency)
        .bindPerVoice(frequency, ParameterScalingCurve::logarithmic, true, lowestCutoff,
                      highestCutoff, 624.0);
    parameter(P::timeLeft)
        .bindPerVoice(timeLeft, ParameterScalingCurve::linear, true, 0.0, maxTime, 0.05);
    parameter(P::timeRight)
        .bindPerVoice(timeRight, ParameterScalingCurve::linear, true, 0.0, maxTime, 0.075);
    parameter(P::blend).bindPerVoice(blend, ParameterScalingCurve::linear, true, -1.0, 1.0, 1.0);
    parameter(P::feedback)
        .bindPerVoice(feedback, ParameterScalingCurve::linear, true, -1.0, 1.0, 0.0);
    parameter(P::feedforward)
        .bindPerVoice(feedforward, ParameterScalingCurve::linear, true, -1.0, 1.0, 0.0);
    parameter(P::feedbackFilter)
        .bindPerVoice(feedbackCutoff, ParameterScalingCurve::logarithmic, true, lowestCutoff,
                      highestCutoff, highestCutoff);
    parameter(P::highPassCutoff)
        .bindPerVoice(highPassCutoff, ParameterScalingCurve::logarithmic, true, lowestCutoff,
                      highestCutoff, lowestCutoff);
    // setCutoff reads lowPass, so it is set before reset computes the coefficients.
    feedbackFilter.lowPass = true;
    // Prepares buffers for the default rate so that reset can swap them in.
    allocateResources(sampleRate);
    reset();
}

int32_t CombFilterModuleKernel::positionsForRate(double rate) {
    // The longest delay in samples: a period of the lower frequency floor or the longest Time. One
    // position more than its ceiling keeps both read points behind the write.
    const double longest = std::max(rate / std::min(lowestPitch, lowestCutoff), rate * maxTime);
    return static_cast<int32_t>(std::ceil(longest)) + 1;
}

void CombFilterModuleKernel::allocateResources(double rate) {
    if (!(rate > 0.0) || !std::isfinite(rate)) return;
    // Sized for every voice, so reset can take any voice count up to that without growing the
    // buffers.
    const auto needed = static_cast<std::size_t>(positionsForRate(rate)) * ModuleKernel::maxVoices;
    // The kernel may be rendering meanwhile: the new lines wait aside until reset, under the
    // graph lock, swaps them in. Lines left aside by an earlier swap are freed here.
    if (bufferLeft.size() >= needed) {
        std::vector<double>().swap(spareLeft);
        std::vector<double>().swap(spareRight);
    } else if (spareLeft.size() < needed) {
        spareLeft.assign(needed, 0.0);
        spareRight.assign(needed, 0.0);
    }
}

void CombFilterModuleKernel::reset() {
    // The voice count, clamped to 1...8, sets the interleave; voices at or past it are left
    // unfiltered by process.
    stride = static_cast<int32_t>(std::clamp<int64_t>(voiceCount, 1, 8));
    positions = positionsForRate(sampleRate);
    // Both interpolation points stay behind the position just written.
    longestDelay = std::nextafter(static_cast<double>(positions - 1), 0.0);
    const auto used = static_cast<std::size_t>(positions) * static_cast<std::size_t>(stride);
    if (spareLeft.size() > bufferLeft.size()) {
        bufferLeft.swap(spareLeft);
        bufferRight.swap(spareRight);
    }
    // Only when the engine skipped allocateResources for this rate: better late than reading
    // past the end.
    if (bufferLeft.size() < used) {
        bufferLeft.assign(used, 0.0);
        bufferRight.assign(used, 0.0);
    }
    // Only the part in use is cleared; reads never go past positions * stride.
    std::fill_n(bufferLeft.begin(), used, 0.0);
    std::fill_n(bufferRight.begin(), used, 0.0);
    writePosition = 0;
    // The filters start from the parameters' present cutoffs, whatever the first update reports.
    setCutoffs<8>(feedbackFilter, feedbackCutoff);
    setCutoffs<8>(outputFilter, highPassCutoff);
    // The filter memories are cleared after the new coefficients, so no sample from before the
    // reset reaches the output.
    feedbackFilter.clear();
    outputFilter.clear();
    feedbackLeft.fill(0.0);
    feedbackRight.fill(0.0);
}

void CombFilterModuleKernel::OnePole::setCutoff(std::size_t voice, double cutoff, double rate) {
    // Below Nyquist, so the prewarped tangent stays finite at low host sample rates too.
    const double g = tanpi(std::min(cutoff, 0.49 * rate) / rate);
    const double inverse = 1.0 / (1.0 + g);
    b0[voice] = lowPass ? g * inverse : inverse;
    b1[voice] = lowPass ? g * inverse : -inverse;
    a1[voice] = (1.0 - g) * inverse;
}

void CombFilterModuleKernel::OnePole::clear() {
    lastInputLeft.fill(0.0);
    lastInputRight.fill(0.0);
    lastOutputLeft.fill(0.0);
    lastOutputRight.fill(0.0);
}

double CombFilterModuleKernel::readDelayed(const std::vector<double>& buffer, std::size_t voice,
                                           double delay) const {
    // The longest reachable delay is one period of the lowest pitch, which the partition holds
    // with a position to spare; the clamp only keeps odd values inside it.
    const double d = clampNum(delay, 0.0, longestDelay);
    const double whole = floorFast(d);
    const double fraction = std::min(d - whole, largestBelowOne);
    const auto n = static_cast<int32_t>(whole);
    // Example: delay 10.25, writePosition 3, 100 positions: first = 3 - 10 + 100 = 93, second =
    // 92, result p0 + 0.25 * (p1 - p0).
    int32_t first = writePosition - n;
    if (first < 0) first += positions;
    // The second point is one frame older, wrapping from position 0 to the last one.
    const int32_t second = first == 0 ? positions - 1 : first - 1;
    const double p0 = buffer[static_cast<std::size_t>(first * stride) + voice];
    const double p1 = buffer[static_cast<std::size_t>(second * stride) + voice];
    return p0 + fraction * (p1 - p0);
}

template <int N>
void CombFilterModuleKernel::process(MIDIMessageVector&, LaneVoiceState& voices, double) {
    const uint64_t changed = beginProcess<N>(voices);
    // Cutoffs follow before the On check, so the filters are current when the kernel is switched
    // on again.
    if (changed & bit(P::feedbackFilter)) setCutoffs<N>(feedbackFilter, feedbackCutoff);
    if (changed & bit(P::highPassCutoff)) setCutoffs<N>(outputFilter, highPassCutoff);
    if (!enabled) return;

    // Advances before the write, so delay 0 reads the sample just written and delay d reads d
    // frames back.
    writePosition = writePosition + 1 == positions ? 0 : writePosition + 1;
    const auto base = static_cast<std::size_t>(writePosition * stride);
    // Voices at or past stride have no slot in the ring and pass unchanged.
    const int count = N < stride ? N : stride;
    for (int k = 0; k < count; ++k) {
        const auto v = static_cast<std::size_t>(k);
        // A non-finite input sample would stay in the filters and the loop for good.
        const double inLeft = finiteOrZero(voices.left[v]) + feedbackLeft[v];
        const double inRight = finiteOrZero(voices.right[v]) + feedbackRight[v];
        bufferLeft[base + v] = inLeft;
        bufferRight[base + v] = inRight;

        double delayLeft;
        double delayRight;
        // Mode 1 uses the two times, 2 the voice's pitch floored at lowestPitch, and any other
        // value Frequency: at 48000 Hz the default 624 Hz gives about 76.9 samples.
        switch (mode) {
        case 1:
            delayLeft = timeLeft[v] * sampleRate;
            delayRight = timeRight[v] * sampleRate;
            break;
        case 2:
            delayLeft = delayRight = sampleRate / maxNum(voices.pitch[v], lowestPitch);
            break;
        default:
            delayLeft = delayRight = sampleRate / frequency[v];
            break;
        }
        const double delayedLeft = readDelayed(bufferLeft, v, delayLeft);
        const double delayedRight = readDelayed(bufferRight, v, delayRight);

        // The filtered, clamped feedback is added to the next frame's input before that input is
        // written into the ring.
        feedbackLeft[v] = clampNum(feedbackFilter.processLeft(v, feedback[v] * delayedLeft),
                                   -feedbackLimit, feedbackLimit);
        feedbackRight[v] = clampNum(feedbackFilter.processRight(v, feedback[v] * delayedRight),
                                    -feedbackLimit, feedbackLimit);
        // Blend scales the input with its feedback included, and feedforward scales the delayed
        // sample, before the high-pass.
        voices.left[v] =
            outputFilter.processLeft(v, blend[v] * inLeft + feedforward[v] * delayedLeft);
        voices.right[v] =
            outputFilter.processRight(v, blend[v] * inRight + feedforward[v] * delayedRight);
    }
}

// Instantiated here for the voice counts the engine renders.
template void CombFilterModuleKernel::process<1>(MIDIMessageVector&, LaneVoiceState&, double);
template void CombFilterModuleKernel::process<2>(MIDIMessageVector&, LaneVoiceState&, double);
template void CombFilterModuleKernel::process<4>(MIDIMessageVector&, LaneVoiceState&, double);
template void CombFilterModuleKernel::process<8>(MIDIMessageVector&, LaneVoiceState&, double);

std::unique_ptr<ModuleAdapter> makeCombFilterModuleAdapter() {
    return makeModuleAdapterFor<CombFilterModuleKernel>();
}

} // namespace vemo
