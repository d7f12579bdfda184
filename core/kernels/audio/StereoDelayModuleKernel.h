#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/kernels/audio/DelayLine.h"
#include "core/kernels/audio/OnePoleFilter.h"
#include "core/kernels/audio/StereoDelayModuleParameters.h"

#include <cstdint>

namespace vemo {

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

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat) {
        processFrame<N>(midi, voices, beat);
    }
    template <int N>
    void renderBlock(MIDIMessageVector& midi, LaneVoiceState& voices, RenderBlock& b);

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
    /// One frame of the lane's first voice after its parameter updates.
    void step(uint64_t changed, double& left, double& right);
};

template <int N>
void StereoDelayModuleKernel::renderBlock(MIDIMessageVector&, LaneVoiceState& voices,
                                          RenderBlock& b) {
    stepFrames<N>(voices, b,
                  [&](uint64_t changed, int f) { step(changed, b.left[f][0], b.right[f][0]); });
}

} // namespace vemo
