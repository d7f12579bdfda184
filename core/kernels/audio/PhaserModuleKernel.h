#pragma once

#include "core/engine/FastMath.h"
#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/kernels/audio/PhaserModuleParameters.h"

#include <array>
#include <cstdint>

namespace vemo {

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

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat) {
        processFrame<N>(midi, voices, beat);
    }
    template <int N>
    void renderBlock(MIDIMessageVector& midi, LaneVoiceState& voices, RenderBlock& b);

    /// Test hook: every phaser runs its all-pass chain with each stage's step exactly as
    /// written, the reference that the faster form of the recurrence is held to. Render thread
    /// only between renders.
    static void setStraightStepsForTesting(bool on) { straightSteps = on; }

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
    /// The stage coefficients of the next frame, computed with the present frame's from the
    /// LFO phase the next frame will have; valid while `aheadValid` and the phase is still
    /// `aheadPhase`.
    std::array<double2, 6> aheadA{};
    double2 aheadPhase = {};
    bool aheadValid = false;

private:
    static inline bool straightSteps = false;

    /// One frame of the lane's first voice after its parameter updates.
    void step(uint64_t changed, double& left, double& right);
};

template <int N>
void PhaserModuleKernel::renderBlock(MIDIMessageVector&, LaneVoiceState& voices, RenderBlock& b) {
    stepFrames<N>(voices, b,
                  [&](uint64_t changed, int f) { step(changed, b.left[f][0], b.right[f][0]); });
}

} // namespace vemo
