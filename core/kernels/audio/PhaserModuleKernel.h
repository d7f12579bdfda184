#pragma once

#include "core/engine/FastMath.h"
#include "core/engine/ModuleKernelPolymorphic.h"

#include <array>
#include <cstdint>

namespace vemo {

enum class PhaserModuleParameter : std::size_t { on, rate, feedback, mix, count };

/// Stereo phaser: six first-order all-pass stages per channel whose break frequencies a sine LFO
/// sweeps (the right LFO a quarter cycle ahead), feedback around the chain and a dry/wet mix.
/// Works on the lane's first voice.
class PhaserModuleKernel : public ModuleKernelPolymorphic<PhaserModuleKernel> {
public:
    using P = PhaserModuleParameter;

    static constexpr int stageCount = 6;
    /// Sweep bounds of the six stages in hertz: the lower bounds, then the upper bounds.
    static constexpr std::array<double, 12> sweepTable = {16,   33,   48,   98,   160,   2200,
                                                          1600, 3300, 4800, 9800, 16000, 22000};
    /// Stage frequencies stay below this fraction of the sample rate, where the prewarped
    /// tangent is positive (the top of the sweep passes Nyquist at 44.1 kHz and below).
    static constexpr double maxRelativeFrequency = 0.49;

    /// One all-pass stage: left and right memory and coefficient.
    struct Stage {
        double2 x1 = {};
        double2 y1 = {};
        double2 a = {1.0, 1.0};
    };

    PhaserModuleKernel();

    void reset() override;

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat);

    // Parameter variables.
    double rate = 1.0; ///< Hz
    double feedback = 0.0;
    double mix = 0.5;

    double phaseIncrement = 0.0;
    double2 lfoPhase = {0.0, 0.25};
    double2 feedbackMemory = {};
    std::array<double, 6> stageLower{}; ///< lower bound / sample rate
    std::array<double, 6> stageRange{}; ///< (upper - lower) / sample rate
    std::array<Stage, 6> stages;
};

template <int N>
void PhaserModuleKernel::process(MIDIMessageVector&, LaneVoiceState& voices, double) {
    const uint64_t changed = beginProcess<N>(voices);
    if (changed & bit(P::rate)) phaseIncrement = rate / sampleRate;

    if (!enabled) return;

    for (int i = 0; i < 2; ++i)
        lfoPhase[i] = std::min(lfoPhase[i] - floorFast(lfoPhase[i]), 0x1.fffffffffffffp-1);
    const double2 l = 0.5 + 0.5 * sinpiFast(2.0 * lfoPhase);
    const double2 x = {voices.left[0], voices.right[0]};
    double2 u = x + feedback * feedbackMemory;
    for (int s = 0; s < stageCount; ++s) {
        Stage& stage = stages[std::size_t(s)];
        double2 f = stageLower[std::size_t(s)] + stageRange[std::size_t(s)] * l;
        for (int i = 0; i < 2; ++i) f[i] = std::min(f[i], maxRelativeFrequency);
        // With t = tan(pi f), (t - 1) / (t + 1) = tan(pi (f - 1/4)), and f - 1/4 lies within
        // +-1/4 where the sine and cosine polynomials need no range reduction: twelve
        // coefficients a sample from six evaluations on both channels.
        double2 sine, cosine;
        fastmath::sinCosPiSmall(f - 0.25, sine, cosine);
        stage.a = sine / cosine;
        const double2 y = stage.a * u + stage.x1 - stage.a * stage.y1;
        stage.x1 = u;
        stage.y1 = y;
        u = y;
    }
    const double2 out = x + (u - x) * (mix / 2.0);
    voices.left[0] = out[0];
    voices.right[0] = out[1];
    feedbackMemory = u;
    lfoPhase += phaseIncrement;
}

} // namespace vemo
