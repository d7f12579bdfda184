#pragma once

// The static pitch processors: they set or scale the lane's per-voice working pitch, which the
// oscillators after them read. With "On" off the pitch passes unchanged.

#include "core/engine/FastMath.h"
#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/engine/SeqLockRecord.h"
#include "core/engine/TargetClones.h"
#include "core/kernels/modulation/StaticPitchModuleParameters.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace vemo {

/// Replaces every voice's pitch by one note (A4 = note 69 = 440 Hz) or one frequency.
class FixedPitchModuleKernel : public ModuleKernelPolymorphic<FixedPitchModuleKernel> {
public:
    /// It never hears audio: it runs on while the lane's voices rest, and gives the pitch of
    /// the replayed frames again.
    RestRole restRole() override { return RestRole::pitch; }
    FixedPitchModuleKernel();
    void reset() override;
    /// Rewrites only the pitch, from the pitch alone: nothing of its own moves.
    bool atRest() const override { return true; }
    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat);

    int32_t mode = static_cast<int32_t>(FixedPitchModuleParameterModeItem::note);
    int32_t note = 60;
    std::array<double, 8> frequency{};  ///< Hz
    std::array<double, 8> fixedPitch{}; ///< Hz, what each voice gets

private:
    void computePitch(int v);
};

/// Transposes by semitones and cents.
class RelativePitchModuleKernel : public ModuleKernelPolymorphic<RelativePitchModuleKernel> {
public:
    /// It leaves the voices' audio alone.
    bool takesClearRows() const override { return true; }
    /// It never hears audio: it runs on while the lane's voices rest, and gives the pitch of
    /// the replayed frames again.
    RestRole restRole() override { return RestRole::pitch; }
    RelativePitchModuleKernel();
    void reset() override;
    /// Rewrites only the pitch, from the pitch alone: nothing of its own moves.
    bool atRest() const override { return true; }
    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat) {
        processFrame<N>(midi, voices, beat);
    }
    template <int N>
    void renderBlock(MIDIMessageVector& midi, LaneVoiceState& voices, RenderBlock& b);

    std::array<double, 8> semitones{};
    std::array<double, 8> cents{};
    std::array<double, 8> factor{};

private:
    void computeFactor(int v);
    /// Every frame's pitch times the factors in place or, given rows, each frame's own.
    template <int N>
    void transpose(RenderBlock& b, const std::array<double, 8>* semitoneRows,
                   const std::array<double, 8>* centRows);
};

/// Multiplies by a ratio of two whole numbers 1...24 (modulation jumps between whole ratios).
class PitchRatioModuleKernel : public ModuleKernelPolymorphic<PitchRatioModuleKernel> {
public:
    /// It never hears audio: it runs on while the lane's voices rest, and gives the pitch of
    /// the replayed frames again.
    RestRole restRole() override { return RestRole::pitch; }
    PitchRatioModuleKernel();
    void reset() override;
    void publishMetadata() override;
    const void* pullMetadata(uint64_t id) override;
    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat);

    std::array<double, 8> numerator{};
    std::array<double, 8> denominator{};
    std::array<double, 8> factor{};

private:
    void computeFactor(int v);

    SeqLockRecord<PitchRatioModuleData> published;
    PitchRatioModuleData pulled{};
};

template <int N>
void FixedPitchModuleKernel::process(MIDIMessageVector&, LaneVoiceState& voices, double) {
    if (beginProcess<N>(voices) & ~bit(FixedPitchModuleParameter::on))
        for (int v = 0; v < N; ++v) computePitch(v);
    if (!enabled) return;
    for (int v = 0; v < N; ++v) voices.pitch[v] = fixedPitch[v];
}

/// The factor 2^((semitones + cents / 100) / 12) of one voice or a vector of voices.
template <class V> [[gnu::always_inline]] inline V relativePitchFactor(V semitones, V cents) {
    return exp2Fast((semitones + cents * 0.01) / 12.0);
}

template <int N>
void RelativePitchModuleKernel::renderBlock(MIDIMessageVector& midi, LaneVoiceState& voices,
                                            RenderBlock& b) {
    using P = RelativePitchModuleParameter;
    constexpr uint64_t moving = bit(P::semitones) | bit(P::cents);
    if (b.valuesSettled) {
        // Resting voices, whose lane found every value settled: no update would change one.
        if (enabled) transpose<N>(b, nullptr, nullptr);
        return;
    }
    if (renderFrameByFrame<N>(midi, voices, b, moving)) return;
    uint64_t changed = beginBlock<N>(voices, b, moving);
    using Rows = std::array<std::array<double, 8>, RenderBlock::maxFrames>;
    using U = KernelParameter::BlockUpdate;
    Rows semitoneRows, centRows;
    bool c;
    const U semitoneUpdate =
        parameter(P::semitones).updateBlock<N>(b, currentVoice, semitoneRows.data(), c);
    if (c) changed |= bit(P::semitones);
    const U centUpdate = parameter(P::cents).updateBlock<N>(b, currentVoice, centRows.data(), c);
    if (c) changed |= bit(P::cents);
    if (changed & ~bit(P::on))
        for (int v = 0; v < N; ++v) computeFactor(v);
    if (!enabled) return;

    if (semitoneUpdate != U::varying && centUpdate != U::varying) {
        transpose<N>(b, nullptr, nullptr);
        return;
    }
    // Each frame's factor from its own values (the bound values end on the last frame's).
    transpose<N>(b, semitoneUpdate == U::varying ? semitoneRows.data() : nullptr,
                 centUpdate == U::varying ? centRows.data() : nullptr);
}

template <int N>
VEMO_AVX_CLONES void RelativePitchModuleKernel::transpose(RenderBlock& b,
                                                          const std::array<double, 8>* semitoneRows,
                                                          const std::array<double, 8>* centRows) {
    using V = VoicesOf<N>;
    constexpr int W = voiceWidth<N>;
    if (semitoneRows == nullptr && centRows == nullptr) {
        // One factor per voice all block long: a steady pitch stays steady, and a shared pitch
        // factor stays shared (only the first row changes). The factors and rows in locals,
        // which the row stores cannot alias.
        const int rows = b.pitchSteady || b.pitchScaled ? 1 : b.frames;
        const RenderBlock::Rows pitchRows = b.pitch;
        V factors[N / W];
        for (int v = 0; v < N; v += W) factors[v / W] = loadVoices<V>(&factor[v]);
        for (int f = 0; f < rows; ++f)
            for (int v = 0; v < N; v += W)
                storeVoices(&pitchRows[f][v], loadVoices<V>(&pitchRows[f][v]) * factors[v / W]);
        return;
    }
    b.spreadPitch();
    for (int f = 0; f < b.frames; ++f)
        for (int v = 0; v < N; v += W) {
            const V s =
                loadVoices<V>(semitoneRows != nullptr ? &semitoneRows[f][v] : &semitones[v]);
            const V c = loadVoices<V>(centRows != nullptr ? &centRows[f][v] : &cents[v]);
            storeVoices(&b.pitch[f][v], loadVoices<V>(&b.pitch[f][v]) * relativePitchFactor(s, c));
        }
}

template <int N>
void PitchRatioModuleKernel::process(MIDIMessageVector&, LaneVoiceState& voices, double) {
    if (beginProcess<N>(voices) & ~bit(PitchRatioModuleParameter::on))
        for (int v = 0; v < N; ++v) computeFactor(v);
    if (!enabled) return;
    for (int v = 0; v < N; ++v) voices.pitch[v] *= factor[v];
}

} // namespace vemo
