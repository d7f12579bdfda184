#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/engine/SeqLockRecord.h"
#include "core/engine/VemoMath.h"
#include "core/kernels/audio/CompressorModuleParameters.h"

#include <cmath>
#include <cstdint>

namespace vemo {

/// Stereo-linked feed-forward compressor in decibels: a peak detector on the louder channel, a
/// soft-knee gain computer that turns into a limiter at the top of the Ratio range, two-stage
/// attack/release smoothing of the gain reduction, make-up gain and a dry/wet mix. Works on the
/// lane's first voice.
class CompressorModuleKernel : public ModuleKernelPolymorphic<CompressorModuleKernel> {
public:
    using P = CompressorModuleParameter;

    /// -120 dB: keeps the detector's logarithm finite in silence.
    static constexpr double detectorFloor = 1e-6;
    /// Ratios above this act as a limiter (slope exactly 1).
    static constexpr double limiterRatio = 49.99;

    CompressorModuleKernel();

    void reset() override;
    void publishMetadata() override;
    const void* pullMetadata(uint64_t id) override;

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat) {
        processFrame<N>(midi, voices, beat);
    }
    template <int N>
    void renderBlock(MIDIMessageVector& midi, LaneVoiceState& voices, RenderBlock& b);

    /// Static gain reduction in dB for a level this many dB above the threshold.
    double gainReductionFor(double over) const;

    // Parameter variables.
    double threshold = -12.0; ///< dB
    double ratio = 2.0;
    double knee = 12.0;     ///< dB
    double makeUp = 0.0;    ///< dB
    double attack = 0.0005; ///< seconds
    double release = 0.1;   ///< seconds
    double mix = 1.0;
    bool grReset = false; ///< set by the "GR Reset" trigger, cleared by the next publish

    double slope = 0.5; ///< 1 - 1 / Ratio
    double attackCoefficient = 0.0;
    double releaseCoefficient = 0.0;
    double releaseStage = 0.0; ///< dB of gain reduction
    double attackStage = 0.0;  ///< dB of gain reduction: the applied one
    double peakGainReduction = 0.0;

private:
    void updateSlope() { slope = ratio > limiterRatio ? 1.0 : 1.0 - 1.0 / ratio; }
    double coefficientFor(double seconds) const { return std::exp(-1.0 / (seconds * sampleRate)); }

    SeqLockRecord<CompressorModuleData> published;
    CompressorModuleData pulled{};
    /// One frame of the lane's first voice after its parameter updates.
    void step(uint64_t changed, double& left, double& right);
};

inline double CompressorModuleKernel::gainReductionFor(double over) const {
    const double h = knee / 2.0;
    if (over <= -h) return 0.0;
    if (over < h) return slope * (over + h) * (over + h) / (2.0 * knee);
    return slope * over;
}

template <int N>
void CompressorModuleKernel::renderBlock(MIDIMessageVector&, LaneVoiceState& voices,
                                         RenderBlock& b) {
    stepFrames<N>(voices, b,
                  [&](uint64_t changed, int f) { step(changed, b.left[f][0], b.right[f][0]); });
}

} // namespace vemo
