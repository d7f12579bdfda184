#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/engine/SeqLockRecord.h"
#include "core/engine/VemoMath.h"
#include "core/kernels/audio/VAOscillatorModuleParameters.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace vemo {

/// Band-limited virtual-analog oscillator added to (or ring-modulating) every voice's stereo
/// signal at the voice's pitch. Steps are smoothed with polynomial band-limited steps, kinks with
/// their integral; waveforms 0...3 can be hard-synced to a slave running Sync times faster.
class VAOscillatorModuleKernel : public ModuleKernelPolymorphic<VAOscillatorModuleKernel> {
public:
    /// One waveform: (phase, phase increment, third input) -> sample.
    using WaveformFunction = double (*)(double phase, double increment, double input);

    VAOscillatorModuleKernel();

    void reset() override;
    void publishMetadata() override;
    const void* pullMetadata(uint64_t id) override;
    /// It adds to the voices' audio: from +0 where the rows hold nothing yet.
    bool takesClearRows() const override { return true; }

    // Resting voices: the phases move on by the pitch the lane gives them.
    RestRole restRole() override { return RestRole::tracks; }
    void beginRest() override { restStartPhase = voicePhase; }
    void trackRest(RenderBlock& block) override;
    void beginReplay(int64_t frames, bool wholeRest, bool measuring) override;
    void replayRest(RenderBlock& block) override;
    void endRest() override;

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat) {
        processFrame<N>(midi, voices, beat);
    }
    template <int N>
    void renderBlock(MIDIMessageVector& midi, LaneVoiceState& voices, RenderBlock& b);

    /// The waveform function of an item (null outside 0...13).
    static WaveformFunction waveformFunction(int32_t item);
    /// Whether an item takes Sync (rather than Shape) as its third input.
    static bool isSyncable(int32_t item) { return item >= 0 && item <= 3; }
    /// Highest phase increment per sample: every pitch, the synced slave's included, stays
    /// below Nyquist, where the residual windows would overlap and the waveforms swell.
    static constexpr double maximumIncrement = 0.49;
    /// x modulo 1, kept below 1 (the largest double under 1) so a phase never reaches 1.
    static double wrapPhase(double x) { return minNum(x - floorFast(x), 0x1.fffffffffffffp-1); }

    int32_t waveform = 0;
    double phaseParameter = 1.0; ///< 1 free-runs; below 1 the start phase of a note
    std::array<double, 8> shape{};
    std::array<double, 8> sync{};
    std::array<double, 8> level{};
    std::array<double, 8> ring{};
    std::array<double, 8> voicePhase{}; ///< 0 <= phase < 1

private:
    void selectWaveform();
    /// Every voice of every frame through one waveform, called directly so that it inlines
    /// into the loop.
    template <int N, WaveformFunction Wave> void renderVoices(RenderBlock& b);
    template <int N, WaveformFunction Wave> void renderWaveform(RenderBlock& b);
    /// The sawtooth, the commonest waveform, with the voices' phases, levels and increments
    /// held in registers from frame to frame.
    /// Clear: the rows hold nothing yet (RenderBlock::rowsClear), taken as +0.
    template <int N, bool Synced, bool Alike, bool Steady, bool Clear>
    void renderSawtooth(RenderBlock& b);
    template <int N, std::size_t... Items>
    void renderSelected(RenderBlock& b, std::index_sequence<Items...>);

    /// The phases after the frames of a block (or, `into` given, the increments summed there).
    template <int N> void trackPhases(RenderBlock& b, std::array<double, 8>* into = nullptr);

    /// The phases the rest began with, those it ended with, and while a replay measures, the
    /// increments of its frames.
    std::array<double, 8> restStartPhase{}, restEndPhase{}, replayIncrements{};
    bool replayMeasures = false;
    /// A replay from inside the rest ran: the phases go back to where the rest ended.
    bool replayRestores = false;

    /// The item being rendered (an item outside the list keeps the previous one).
    std::size_t renderedItem = 0;
    const std::array<double, 8>* waveformInput = &sync;
    bool freeRunning = true;
    double latchedPhase = 0.0;

    SeqLockRecord<VAOscillatorModuleData> published;
    VAOscillatorModuleData pulled{};
};

extern template void VAOscillatorModuleKernel::renderBlock<1>(MIDIMessageVector&, LaneVoiceState&,
                                                              RenderBlock&);
extern template void VAOscillatorModuleKernel::renderBlock<2>(MIDIMessageVector&, LaneVoiceState&,
                                                              RenderBlock&);
extern template void VAOscillatorModuleKernel::renderBlock<4>(MIDIMessageVector&, LaneVoiceState&,
                                                              RenderBlock&);
extern template void VAOscillatorModuleKernel::renderBlock<8>(MIDIMessageVector&, LaneVoiceState&,
                                                              RenderBlock&);

} // namespace vemo
