#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/engine/NoteGateTracker.h"
#include "core/kernels/modulation/EnvelopeGeneratorModuleParameters.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace vemo {

/// Three-segment envelope modulator: segment 1 runs from Level 3 to Level 1, segment 2 on to
/// Level 2, segment 3 back to Level 3, each with its own time and curvature. "Sustain" holds
/// Level 2 until the note ends, "Trigger" runs straight on into segment 3, "Loop" repeats while
/// the note is held. One envelope per voice on instrument lanes; elsewhere the lane's notes drive
/// voice 0.
///
/// A segment ends when its value reaches or passes its end level, when it cannot move at all, or
/// when it has run a sample past its time; so an attack that starts beyond Level 1 (or whose
/// levels move under it) ends instead of drifting away or stalling.
class EnvelopeGeneratorModuleKernel
    : public ModuleKernelPolymorphic<EnvelopeGeneratorModuleKernel> {
public:
    /// It leaves the voices' audio alone.
    bool takesClearRows() const override { return true; }
    enum Mode : int32_t { sustain = 0, trigger = 1, loop = 2 };

    EnvelopeGeneratorModuleKernel();

    void reset() override;
    /// Follows the lane's notes only; the voices' audio and pitch are not its business.
    bool usesLaneSignal() const override { return false; }
    /// Every voice idle at Level 3 with its output pushed (or the kernel off, pushing 0).
    bool atRest() const override;
    /// At rest it stands still with its targets while the voices rest; moving, it runs on.
    RestRole restRole() override { return atRest() ? RestRole::suspends : RestRole::runs; }

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat) {
        processFrame<N>(midi, voices, beat);
    }
    template <int N>
    void renderBlock(MIDIMessageVector& midi, LaneVoiceState& voices, RenderBlock& b);

    /// The envelope value of a voice at its last sample (before the bias).
    double envelopeValue(int voice) const { return value[voice & 7]; }
    bool isIdle(int voice) const { return idle[voice & 7]; }

    int32_t mode = sustain;
    std::array<std::array<double, 8>, 3> times{};  ///< seconds; index k is Time k + 1
    std::array<std::array<double, 8>, 3> levels{}; ///< 0...1; index k is Level k + 1
    std::array<double, 3> slopes{0.3, 0.3, 0.3};   ///< -1...1
    bool legato = false;
    bool biased = false;

private:
    template <int N> void applyChanges(uint64_t changed);
    void computeCurvature(int segment);
    void computeSegment(int segment, int voices);
    void triggerVoice(int voice);
    void releaseVoice(int voice);
    void advance(int voice);
    void enterNextStage(int voice);
    /// The running segment's end level, factor, decay limit and direction of voice v, and its
    /// idle and sustaining flags, as the vector advance reads them.
    void refreshView(int voice);
    /// Every voice of the lane in the same state with the same coefficients, bit for bit.
    template <int N> bool voicesInStep() const;
    /// Every frame of every voice; output row f is frame f's output.
    template <int N> void advanceBlock(int frames, std::array<double, 8>* outputRows);

    // Per voice.
    std::array<double, 8> value{};
    std::array<double, 8> startValue{};
    std::array<double, 8> segmentCoefficient{};
    std::array<double, 8> decay{};
    std::array<int32_t, 8> stage{};
    std::array<int32_t, 8> previousStage{};
    std::array<int32_t, 8> nextStage{};
    std::array<bool, 8> idle{};
    std::array<bool, 8> sustaining{};
    std::array<bool, 8> looping{};

    // Per segment.
    std::array<double, 3> curvature{};
    std::array<double, 3> curvatureExpm1{}; ///< e^(-c) - 1, never 0
    std::array<double, 3> curvatureExp{};   ///< e^(-c): the decay at the segment's nominal end
    std::array<std::array<double, 8>, 3> amplitude{};
    std::array<std::array<double, 8>, 3> factor{};
    /// Decay one sample past the nominal end: a segment still running there has run out of time.
    std::array<std::array<double, 8>, 3> decayLimit{};
    std::array<bool, 3> stale{};

    NoteGateTracker tracker;

    // The vector advance's view of every voice's running segment (see refreshView).
    std::array<double, 8> viewEnd{}, viewFactor{}, viewLimit{};
    std::array<int64_t, 8> viewPositive{}, viewIdle{}, viewSustaining{};
};

// The list items and the values the kernel compares against must stay the same numbers.
static_assert(static_cast<int32_t>(EnvelopeGeneratorModuleParameterModeItem::sustain) ==
              EnvelopeGeneratorModuleKernel::sustain);
static_assert(static_cast<int32_t>(EnvelopeGeneratorModuleParameterModeItem::trigger) ==
              EnvelopeGeneratorModuleKernel::trigger);
static_assert(static_cast<int32_t>(EnvelopeGeneratorModuleParameterModeItem::loop) ==
              EnvelopeGeneratorModuleKernel::loop);

extern template void EnvelopeGeneratorModuleKernel::renderBlock<1>(MIDIMessageVector&,
                                                                   LaneVoiceState&, RenderBlock&);
extern template void EnvelopeGeneratorModuleKernel::renderBlock<2>(MIDIMessageVector&,
                                                                   LaneVoiceState&, RenderBlock&);
extern template void EnvelopeGeneratorModuleKernel::renderBlock<4>(MIDIMessageVector&,
                                                                   LaneVoiceState&, RenderBlock&);
extern template void EnvelopeGeneratorModuleKernel::renderBlock<8>(MIDIMessageVector&,
                                                                   LaneVoiceState&, RenderBlock&);

} // namespace vemo
