#pragma once

#include "core/engine/FastMath.h"
#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/engine/TargetClones.h"
#include "core/kernels/audio/AmpEnvelopeModuleParameters.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vemo {

/// One analog-style envelope per voice, started and released by the lane's voice events: it
/// scales the voice's stereo signal and is sent as modulation to the targets. Each exponential
/// segment aims beyond its end point and stops where it crosses it.
class AmpEnvelopeModuleKernel : public ModuleKernelPolymorphic<AmpEnvelopeModuleKernel> {
public:
    enum class Stage : int32_t { idle, attack, decay, sustain, release };

    AmpEnvelopeModuleKernel();

    void reset() override;
    /// Every voice at its floor (or the kernel off): the silence stays silent, the stages and
    /// the pushed levels stand still.
    bool atRest() const override;
    /// On, every voice idle at level 0, and no change of On waiting: every voice's audio is
    /// scaled by 0 until a voice event.
    bool silencesVoices() const override;

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat) {
        processFrame<N>(midi, voices, beat);
    }
    template <int N>
    void renderBlock(MIDIMessageVector& midi, LaneVoiceState& voices, RenderBlock& b);

    /// Shortest segment time in seconds (a single-precision constant, so times never reach 0).
    static constexpr double minimumTime = static_cast<double>(1.0e-6f);
    /// How far beyond its end point each segment aims: the attack at 1.3, decay and release
    /// 0.001 below their ends.
    static constexpr double attackTargetRatio = 0.3;
    static constexpr double decayReleaseTargetRatio = 0.001;

    int32_t type = static_cast<int32_t>(AmpEnvelopeModuleParameterTypeItem::adsr);
    std::array<double, 8> attack{};  ///< seconds
    std::array<double, 8> decay{};   ///< seconds
    std::array<double, 8> sustain{}; ///< level 0...1
    std::array<double, 8> release{}; ///< seconds
    bool legato = false;

    std::array<Stage, 8> stage{};
    std::array<double, 8> attackCoef{}, attackBase{};
    std::array<double, 8> decayCoef{}, decayBase{};
    std::array<double, 8> releaseCoef{}, releaseBase{};

private:
    static constexpr unsigned stageBit(Stage s) { return 1u << static_cast<unsigned>(s); }
    /// The stages the first N voices are in, one stageBit each.
    template <int N> unsigned stagesIn() const {
        unsigned in = 0;
        for (int v = 0; v < N; ++v) in |= stageBit(stage[v]);
        return in;
    }
    template <int N> bool allVoicesIn(Stage s) const {
        // Two stages per 64-bit word: a few whole-word compares instead of one per voice.
        if constexpr (N >= 2) {
            const auto one = static_cast<uint64_t>(static_cast<uint32_t>(s));
            const uint64_t pair = one | one << 32;
            bool all = true;
            for (int v = 0; v < N; v += 2) {
                uint64_t word;
                std::memcpy(&word, &stage[v], sizeof word);
                all &= word == pair;
            }
            return all;
        } else {
            return stage[0] == s;
        }
    }
    /// One segment's values (`first`, and `second` when the segment has two) take a frame's
    /// rows (null: that value holds), and the coefficients of the voices whose values moved
    /// follow them. A coefficient is a function of its voice's values alone: voices that moved
    /// to the values of a voice computed before them in this frame take its coefficient, as
    /// the voices of a chord under one modulator all do.
    template <int N>
    void followRow(std::array<double, 8>& first, const std::array<double, 8>* firstRow,
                   std::array<double, 8>* second, const std::array<double, 8>* secondRow,
                   std::array<double, 8>& coef, std::array<double, 8>& base,
                   void (AmpEnvelopeModuleKernel::*compute)(int)) {
        auto take = [](double& value, double row) {
            const bool moved = std::bit_cast<uint64_t>(value) != std::bit_cast<uint64_t>(row);
            value = row;
            return moved;
        };
        auto same = [](const std::array<double, 8>* x, int v, int w) {
            return x == nullptr ||
                   std::bit_cast<uint64_t>((*x)[v]) == std::bit_cast<uint64_t>((*x)[w]);
        };
        unsigned moved = 0;
        for (int v = 0; v < N; ++v) {
            bool m = firstRow != nullptr && take(first[v], (*firstRow)[v]);
            if (secondRow != nullptr) m = take((*second)[v], (*secondRow)[v]) || m;
            moved |= unsigned(m) << v;
        }
        int computed = -1;
        for (; moved != 0; moved &= moved - 1) {
            const int v = std::countr_zero(moved);
            if (computed >= 0 && same(&first, v, computed) && same(second, v, computed)) {
                coef[v] = coef[computed];
                base[v] = base[computed];
            } else {
                (this->*compute)(v);
                computed = v;
            }
        }
    }
    /// Every frame of every voice scaled by the voice's level.
    template <int N> void scaleBlock(RenderBlock& b, const std::array<double, 8>& level);
    /// One frame of every voice: the envelopes move on and scale the voices' samples.
    template <int N>
    void envelopeFrame(std::array<double, 8>& left, std::array<double, 8>& right, bool alike);
    void computeAttack(int v);
    void computeDecay(int v);
    void computeRelease(int v);
    /// Per-sample multiplier of a segment of `time` seconds whose target lies `ratio` beyond
    /// its end, given log((1 + ratio) / ratio).
    double coefficient(double time, double logRatio) const;
};

template <int N>
void AmpEnvelopeModuleKernel::renderBlock(MIDIMessageVector& midi, LaneVoiceState& voices,
                                          RenderBlock& b) {
    using P = AmpEnvelopeModuleParameter;
    constexpr uint64_t moving = bit(P::attack) | bit(P::decay) | bit(P::sustain) | bit(P::release);
    if (renderFrameByFrame<N>(midi, voices, b, moving)) return;
    uint64_t changed = beginBlock<N>(voices, b, moving);
    using Rows = std::array<std::array<double, 8>, RenderBlock::maxFrames>;
    using U = KernelParameter::BlockUpdate;
    Rows attackRows, decayRows, sustainRows, releaseRows;
    // A segment's values only matter while a voice runs it, and within a block voices only
    // move on (attack, decay, sustain, release, idle; the AR and ADR types skip ahead) after
    // the voice events at its start: a segment no voice can reach reads its values at the
    // block's end alone, and a chord held in sustain under a modulated attack renders as if
    // nothing moved.
    bool noteOn = false, noteOff = false;
    if (b.startsStretch)
        for (const VoiceEvent& e : voices.voiceEvents)
            if (e.voice < static_cast<uint64_t>(N)) (e.on ? noteOn : noteOff) = true;
    const unsigned before = stagesIn<N>();
    const bool attackReached = (before & stageBit(Stage::attack)) != 0 || noteOn;
    const bool decayReached = attackReached || (before & stageBit(Stage::decay)) != 0;
    const bool sustainReached = decayReached || (before & stageBit(Stage::sustain)) != 0;
    const bool releaseReached = decayReached || (before & stageBit(Stage::release)) != 0 || noteOff;
    bool c;
    const U attackUpdate =
        parameter(P::attack).updateBlock<N>(b, currentVoice, attackRows.data(), c, attackReached);
    if (c) changed |= bit(P::attack);
    const U decayUpdate =
        parameter(P::decay).updateBlock<N>(b, currentVoice, decayRows.data(), c, decayReached);
    if (c) changed |= bit(P::decay);
    const U sustainUpdate =
        parameter(P::sustain)
            .updateBlock<N>(b, currentVoice, sustainRows.data(), c, sustainReached);
    if (c) changed |= bit(P::sustain);
    const U releaseUpdate =
        parameter(P::release)
            .updateBlock<N>(b, currentVoice, releaseRows.data(), c, releaseReached);
    if (c) changed |= bit(P::release);
    // The coefficients follow the values they come from (also while off): the last frame's
    // values are in place now, the frames before them are taken row by row below.
    for (int v = 0; v < N; ++v) {
        if (changed & bit(P::attack)) computeAttack(v);
        if (changed & (bit(P::decay) | bit(P::sustain))) computeDecay(v);
        if (changed & bit(P::release)) computeRelease(v);
    }
    std::array<std::array<double, 8>, RenderBlock::maxFrames> outputs;
    if (!enabled) {
        // The targets receive 0; stages stand still.
        for (int v = 0; v < N; ++v) output[v] = 0.0;
        for (int f = 0; f < b.frames; ++f) outputs[f] = output;
        pushModulationBlock<N>(b, outputs.data());
        return;
    }

    if (b.startsStretch)
        for (const VoiceEvent& e : voices.voiceEvents) {
            if (e.voice >= static_cast<uint64_t>(N)) continue;
            if (!e.on)
                stage[e.voice] = Stage::release;
            else if (e.wasIdle || !legato)
                stage[e.voice] = Stage::attack;
        }

    // The segments voices can reach from where the voice events left them: those alone take
    // their values frame by frame (the rest have only their last frame's values and
    // coefficients, in place).
    const unsigned stages = stagesIn<N>();
    const bool inAttack = (stages & stageBit(Stage::attack)) != 0;
    const bool inDecay = (stages & stageBit(Stage::decay)) != 0;
    const bool inSustain = (stages & stageBit(Stage::sustain)) != 0;
    const bool inRelease = (stages & stageBit(Stage::release)) != 0;
    const bool attackVaries = attackUpdate == U::varying && inAttack;
    const bool decayVaries = decayUpdate == U::varying && (inAttack || inDecay);
    // The sustain level is also the level held in sustain and the one decay stops at.
    const bool sustainVaries = sustainUpdate == U::varying && (inAttack || inDecay || inSustain);
    const bool releaseVaries = releaseUpdate == U::varying && (inAttack || inDecay || inRelease);
    const bool varying = attackVaries || decayVaries || sustainVaries || releaseVaries;

    const bool pushes = !modulationTargets.empty();
    if (!varying && (allVoicesIn<N>(Stage::sustain) || allVoicesIn<N>(Stage::idle))) {
        // A held chord or a silent lane: no stage can change before the next notes, so every
        // frame scales by the same levels.
        if (allVoicesIn<N>(Stage::sustain))
            for (int v = 0; v < N; ++v) output[v] = sustain[v];
        scaleBlock<N>(b, output);
        if (pushes)
            for (int f = 0; f < b.frames; ++f) outputs[f] = output;
    } else if (!varying) {
        for (int f = 0; f < b.frames; ++f) {
            envelopeFrame<N>(b.left[f], b.right[f], b.channelsAlike);
            outputs[f] = output;
        }
    } else {
        // Each frame's coefficients from its own values.
        for (int f = 0; f < b.frames; ++f) {
            if (attackVaries)
                followRow<N>(attack, &attackRows[f], nullptr, nullptr, attackCoef, attackBase,
                             &AmpEnvelopeModuleKernel::computeAttack);
            if (decayVaries || sustainVaries)
                followRow<N>(decay, decayVaries ? &decayRows[f] : nullptr, &sustain,
                             sustainVaries ? &sustainRows[f] : nullptr, decayCoef, decayBase,
                             &AmpEnvelopeModuleKernel::computeDecay);
            if (releaseVaries)
                followRow<N>(release, &releaseRows[f], nullptr, nullptr, releaseCoef, releaseBase,
                             &AmpEnvelopeModuleKernel::computeRelease);
            envelopeFrame<N>(b.left[f], b.right[f], b.channelsAlike);
            outputs[f] = output;
        }
        // The values end on the last frame's, which the parameters hold.
    }
    if (pushes) pushModulationBlock<N>(b, outputs.data());
}

template <int N>
void AmpEnvelopeModuleKernel::envelopeFrame(std::array<double, 8>& left,
                                            std::array<double, 8>& right, bool alike) {
    using V = VoicesOf<N>;
    constexpr int W = voiceWidth<N>;
    // A held chord spends nearly all its samples with every voice in sustain, and a silent
    // lane with every voice idle: those take one branch-free pass, with the same products.
    const bool allSustain = allVoicesIn<N>(Stage::sustain);
    if (allSustain || allVoicesIn<N>(Stage::idle)) {
        const std::array<double, 8>& e = allSustain ? sustain : output;
        for (int v = 0; v < N; v += W) {
            const V level = loadVoices<V>(&e[v]);
            if (allSustain) storeVoices(&output[v], level);
            const V l = loadVoices<V>(&left[v]) * level;
            storeVoices(&left[v], l);
            storeVoices(&right[v], alike ? l : loadVoices<V>(&right[v]) * level);
        }
        return;
    }

    const auto envelopeType = static_cast<AmpEnvelopeModuleParameterTypeItem>(type);
    for (int v = 0; v < N; ++v) {
        double e = output[v];
        switch (stage[v]) {
        case Stage::idle:
            break;
        case Stage::attack:
            e = e * attackCoef[v] + attackBase[v];
            if (e >= 1.0) {
                e = 1.0;
                stage[v] = envelopeType == AmpEnvelopeModuleParameterTypeItem::ar ? Stage::release
                                                                                  : Stage::decay;
            }
            break;
        case Stage::decay:
            e = e * decayCoef[v] + decayBase[v];
            if (e <= sustain[v]) {
                e = sustain[v];
                stage[v] = envelopeType == AmpEnvelopeModuleParameterTypeItem::adsr
                               ? Stage::sustain
                               : Stage::release;
            }
            break;
        case Stage::sustain:
            e = sustain[v];
            break;
        case Stage::release:
            e = e * releaseCoef[v] + releaseBase[v];
            if (e <= 0.0) {
                e = 0.0;
                stage[v] = Stage::idle;
            }
            break;
        }
        output[v] = e;
        left[v] *= e;
        right[v] = alike ? left[v] : right[v] * e;
    }
}

template <int N>
VEMO_AVX_CLONES void AmpEnvelopeModuleKernel::scaleBlock(RenderBlock& b,
                                                         const std::array<double, 8>& level) {
    using V = VoicesOf<N>;
    constexpr int W = voiceWidth<N>;
    // The levels, rows and frame count in locals: the row stores cannot alias them then.
    const int frames = b.frames;
    const RenderBlock::Rows leftRows = b.left;
    const RenderBlock::Rows rightRows = b.right;
    V e[N / W];
    for (int v = 0; v < N; v += W) e[v / W] = loadVoices<V>(&level[v]);
    if (b.channelsAlike) {
        for (int f = 0; f < frames; ++f)
            for (int v = 0; v < N; v += W) {
                const V l = loadVoices<V>(&leftRows[f][v]) * e[v / W];
                storeVoices(&leftRows[f][v], l);
                storeVoices(&rightRows[f][v], l);
            }
        return;
    }
    for (int f = 0; f < frames; ++f)
        for (int v = 0; v < N; v += W) {
            storeVoices(&leftRows[f][v], loadVoices<V>(&leftRows[f][v]) * e[v / W]);
            storeVoices(&rightRows[f][v], loadVoices<V>(&rightRows[f][v]) * e[v / W]);
        }
}

extern template void AmpEnvelopeModuleKernel::renderBlock<1>(MIDIMessageVector&, LaneVoiceState&,
                                                             RenderBlock&);
extern template void AmpEnvelopeModuleKernel::renderBlock<2>(MIDIMessageVector&, LaneVoiceState&,
                                                             RenderBlock&);
extern template void AmpEnvelopeModuleKernel::renderBlock<4>(MIDIMessageVector&, LaneVoiceState&,
                                                             RenderBlock&);
extern template void AmpEnvelopeModuleKernel::renderBlock<8>(MIDIMessageVector&, LaneVoiceState&,
                                                             RenderBlock&);

} // namespace vemo
