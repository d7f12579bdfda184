#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/kernels/audio/DelayLine.h"
#include "core/kernels/audio/OnePoleFilter.h"

#include <cstdint>

namespace vemo {

enum class StereoDelayModuleParameter : std::size_t {
    on,
    sync,
    timeL,
    timeR,
    offsetL,
    offsetR,
    lowCutL,
    lowCutR,
    highCutL,
    highCutR,
    feedbackL,
    feedbackR,
    crossLToR,
    crossRToL,
    smooth,
    mixL,
    mixR,
    count
};

/// Two delay lines, left and right, each with its own time (free, or a synced note value times
/// an offset), low and high cut, feedback into itself and cross-feed into the other side, and
/// its own mix. Time changes glide with the Smooth time constant. Works on the lane's first voice.
class StereoDelayModuleKernel : public ModuleKernelPolymorphic<StereoDelayModuleKernel> {
public:
    using P = StereoDelayModuleParameter;

    /// The largest Offset; with a whole note at 40 BPM it sizes the lines (12 seconds).
    static constexpr double maxOffset = 2.0;
    /// Feedback and cross gains together can exceed a loop gain of 1 (up to 1.98), and nothing
    /// in the loop clips: what enters a line is held within +-1000 (+60 dBFS), far above any
    /// level a stable loop reaches, so a runaway loop stays finite instead of overflowing.
    static constexpr double loopCeiling = 1000.0;

    StereoDelayModuleKernel();

    void allocateResources(double rate) override;
    void reset() override;

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat);

    /// Both lines' `delay` from Sync, Time, Offset and `lastTempo`.
    void updateDelays();
    /// Both lines' glide from Smooth.
    void updateGlide();

    // Parameter variables.
    int32_t sync = 3;
    double timeL = 0.125; ///< seconds
    double timeR = 0.125;
    double offsetL = 1.0;
    double offsetR = 1.0;
    double lowCutL = 19.5; ///< Hz
    double lowCutR = 19.5;
    double highCutL = 19968.0;
    double highCutR = 19968.0;
    double feedbackL = 0.0;
    double feedbackR = 0.0;
    double crossLToR = 0.0;
    double crossRToL = 0.0;
    double smooth = 0.04; ///< seconds: time constant of the delay glide
    double mixL = 0.2;
    double mixR = 0.2;

    DelayLine leftLine;
    DelayLine rightLine;
    OnePoleFilter lowCutFilter{OnePoleFilterType::highPass};
    OnePoleFilter highCutFilter{OnePoleFilterType::lowPass};

private:
    static double guardedLoopInput(double x) {
        return std::isfinite(x) ? clampNum(x, -loopCeiling, loopCeiling) : 0.0;
    }
};

template <int N>
void StereoDelayModuleKernel::process(MIDIMessageVector&, LaneVoiceState& voices, double) {
    const double tempoNow = currentTempo();
    const bool tempoChanged = tempoNow != lastTempo;
    lastTempo = tempoNow;

    const uint64_t changed = beginProcess<N>(voices);
    constexpr uint64_t delayBits =
        bit(P::sync) | bit(P::timeL) | bit(P::timeR) | bit(P::offsetL) | bit(P::offsetR);
    if (changed & bit(P::smooth)) updateGlide();
    if ((changed & delayBits) || tempoChanged) updateDelays();
    if (changed & (bit(P::lowCutL) | bit(P::lowCutR))) {
        lowCutFilter.cutoff = double2{lowCutL, lowCutR};
        lowCutFilter.updateCoefficients();
    }
    if (changed & (bit(P::highCutL) | bit(P::highCutR))) {
        highCutFilter.cutoff = double2{highCutL, highCutR};
        highCutFilter.updateCoefficients();
    }

    if (!enabled) return;

    const double xL = voices.left[0];
    const double xR = voices.right[0];
    // The lines' outputs were read by the previous sample: an echo comes one sample after the
    // line's delay.
    const double2 y = {leftLine.output, rightLine.output};
    const double2 wet = highCutFilter.process(lowCutFilter.process(y));
    leftLine.process(guardedLoopInput(xL + feedbackL * wet[0] + crossRToL * wet[1]));
    rightLine.process(guardedLoopInput(xR + feedbackR * wet[1] + crossLToR * wet[0]));
    voices.left[0] = xL + mixL * (wet[0] - xL);
    voices.right[0] = xR + mixR * (wet[1] - xR);
}

} // namespace vemo
