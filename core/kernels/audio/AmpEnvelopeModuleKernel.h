#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vemo {

enum class AmpEnvelopeModuleParameter : std::size_t {
    on,
    type,
    attack,
    decay,
    sustain,
    release,
    legato,
    count
};

enum class AmpEnvelopeModuleParameterTypeItem : int32_t { ar, adr, adsr, count };

/// One analog-style envelope per voice, started and released by the lane's voice events: it
/// scales the voice's stereo signal and is sent as modulation to the targets. Each exponential
/// segment aims beyond its end point and stops where it crosses it.
class AmpEnvelopeModuleKernel : public ModuleKernelPolymorphic<AmpEnvelopeModuleKernel> {
public:
    enum class Stage : int32_t { idle, attack, decay, sustain, release };

    AmpEnvelopeModuleKernel();

    void reset() override;

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat);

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
    void computeAttack(int v);
    void computeDecay(int v);
    void computeRelease(int v);
    /// Per-sample multiplier of a segment of `time` seconds whose target lies `ratio` beyond
    /// its end.
    double coefficient(double time, double ratio) const;
};

template <int N>
void AmpEnvelopeModuleKernel::process(MIDIMessageVector&, LaneVoiceState& voices, double) {
    using P = AmpEnvelopeModuleParameter;
    const uint64_t changed = beginProcess<N>(voices);
    for (int v = 0; v < N; ++v) {
        if (changed & bit(P::attack)) computeAttack(v);
        if (changed & (bit(P::decay) | bit(P::sustain))) computeDecay(v);
        if (changed & bit(P::release)) computeRelease(v);
    }
    if (!enabled) {
        finishModulation<N>(); // the targets receive 0; stages stand still
        return;
    }

    for (const VoiceEvent& e : voices.voiceEvents) {
        if (e.voice >= static_cast<uint64_t>(N)) continue;
        if (!e.on)
            stage[e.voice] = Stage::release;
        else if (e.wasIdle || !legato)
            stage[e.voice] = Stage::attack;
    }

    // A held chord spends nearly all its samples with every voice in sustain, and a silent lane
    // with every voice idle: those take one branch-free pass, with the same products.
    if (allVoicesIn<N>(Stage::sustain)) {
        for (int v = 0; v < N; ++v) {
            output[v] = sustain[v];
            voices.left[v] *= sustain[v];
            voices.right[v] *= sustain[v];
        }
        finishModulation<N>();
        return;
    }
    if (allVoicesIn<N>(Stage::idle)) {
        for (int v = 0; v < N; ++v) {
            voices.left[v] *= output[v];
            voices.right[v] *= output[v];
        }
        finishModulation<N>();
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
        voices.left[v] *= e;
        voices.right[v] *= e;
    }
    finishModulation<N>();
}

} // namespace vemo
