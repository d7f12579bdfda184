#include "core/kernels/modulation/VibratoModuleKernel.h"

#include "core/engine/ModuleFactories.h"

namespace vemo {

namespace {
constexpr int32_t lastSyncItem = 11;
// Single-precision limits widened to double: a ratio of 1024.
constexpr double minimumRate = static_cast<double>(0.02f);
constexpr double maximumRate = static_cast<double>(20.48f);
} // namespace

VibratoModuleKernel::VibratoModuleKernel()
    : ModuleKernelPolymorphic(static_cast<std::size_t>(VibratoModuleParameter::count), false) {
    using P = VibratoModuleParameter;
    parameter(P::on).bindBool(enabled);
    parameter(P::sync).bindInt(sync, lastSyncItem);
    parameter(P::rate).bindPerVoice(rate, ParameterScalingCurve::logarithmic, true, minimumRate,
                                    maximumRate, 7.0);
    parameter(P::offset).bindPerVoice(offset, ParameterScalingCurve::logarithmic, true, 0.5, 2.0,
                                      1.0);
    parameter(P::depth).bindPerVoice(depth, ParameterScalingCurve::cubeRoot, true, 0.0, 48.0, 0.5);
    reset();
}

double VibratoModuleKernel::syncedHertzPerOffset() const {
    return lastTempo / (std::exp2(5.0 - sync) * 240.0);
}

void VibratoModuleKernel::computeIncrement(int v) {
    const double hertz = sync == 0 ? rate[v] : offset[v] * syncedHertzPerOffset();
    // A tempo that is not a positive number stops the vibrato rather than poisoning the pitch.
    increment[v] = clampNum(hertz * inverseSampleRate, 0.0, 0.5);
}

template <int N>
void VibratoModuleKernel::renderBlock(MIDIMessageVector& midi, LaneVoiceState& voices,
                                      RenderBlock& b) {
    using P = VibratoModuleParameter;
    constexpr uint64_t moving = bit(P::rate) | bit(P::offset) | bit(P::depth);
    if (renderFrameByFrame<N>(midi, voices, b, moving)) return;
    const double tempoNow = currentTempo();
    const bool tempoChanged = tempoNow != lastTempo;
    lastTempo = tempoNow;

    uint64_t changed = beginBlock<N>(voices, b, moving);
    using Rows = std::array<std::array<double, 8>, RenderBlock::maxFrames>;
    using U = KernelParameter::BlockUpdate;
    Rows rateRows, offsetRows, depthRows;
    bool c;
    const U rateUpdate = parameter(P::rate).updateBlock<N>(b, currentVoice, rateRows.data(), c);
    if (c) changed |= bit(P::rate);
    const U offsetUpdate =
        parameter(P::offset).updateBlock<N>(b, currentVoice, offsetRows.data(), c);
    if (c) changed |= bit(P::offset);
    const U depthUpdate = parameter(P::depth).updateBlock<N>(b, currentVoice, depthRows.data(), c);
    if (c) changed |= bit(P::depth);
    const bool varying =
        rateUpdate == U::varying || offsetUpdate == U::varying || depthUpdate == U::varying;

    // Increments and depths follow their values whenever one changes (also while off).
    if (tempoChanged || (changed & (bit(P::sync) | bit(P::rate) | bit(P::offset))))
        for (int v = 0; v < N; ++v) computeIncrement(v);
    if (changed & bit(P::depth))
        for (int v = 0; v < N; ++v) depthOctaves[v] = depth[v] / 12.0;
    if (!enabled) return;

    // A note that takes over a sounding voice (legato) keeps the vibrato running.
    if (b.startsStretch)
        for (const VoiceEvent& e : voices.voiceEvents)
            if (e.wasIdle && e.voice < static_cast<uint64_t>(N)) phase[e.voice] = 0.0;

    if (!varying) {
        modulatePitch<N>(b, nullptr, nullptr, nullptr);
        return;
    }
    // Every frame computes its increments and depths from its own values.
    auto rows = [](U update, const Rows& r, const std::array<double, 8>& now) {
        return update == U::varying ? reinterpret_cast<const double(*)[8]>(r.data())
                                    : reinterpret_cast<const double(*)[8]>(&now);
    };
    modulatePitch<N>(b, rows(rateUpdate, rateRows, rate), rows(offsetUpdate, offsetRows, offset),
                     rows(depthUpdate, depthRows, depth));
    // Off the loop the bound values are the last frame's, and so are these.
    for (int v = 0; v < N; ++v) computeIncrement(v);
    for (int v = 0; v < N; ++v) depthOctaves[v] = depth[v] / 12.0;
}

/// Cloned for AVX: four voices per instruction, rounding as the default clone (no fused
/// multiply-add).
template <int N>
VEMO_AVX_CLONES void VibratoModuleKernel::modulatePitch(RenderBlock& b, const double (*rateRows)[8],
                                                        const double (*offsetRows)[8],
                                                        const double (*depthRows)[8]) {
    using V = VoicesOf<N>;
    constexpr int W = voiceWidth<N>;
    const bool perFrame = rateRows != nullptr;
    const auto moves = [](const double(*rows)[8], const std::array<double, 8>& now) {
        return rows != reinterpret_cast<const double(*)[8]>(&now);
    };
    const int rateStep = perFrame && moves(rateRows, rate) ? 1 : 0;
    const int offsetStep = perFrame && moves(offsetRows, offset) ? 1 : 0;
    const int depthStep = perFrame && moves(depthRows, depth) ? 1 : 0;
    const double synced = syncedHertzPerOffset();
    b.spreadPitch();
    if (!perFrame && allVoicesAlike<N>(phase) && allVoicesAlike<N>(increment) &&
        allVoicesAlike<N>(depthOctaves)) {
        // Voices in step (notes struck together, or none): one deviation serves them all. The
        // phases run on first; the deviations of four frames then take one vector (each lane
        // as the scalar form gives it).
        constexpr int F = 4;
        alignas(32) std::array<double, RenderBlock::maxFrames> factors{};
        double p = phase[0];
        for (int f = 0; f < b.frames; ++f) {
            factors[f] = p;
            const double next = p + increment[0];
            p = minNum(next - floorFast(next), 0x1.fffffffffffffp-1);
        }
        for (int v = 0; v < N; ++v) phase[v] = p;
        const double4 depthNow = double4{} + depthOctaves[0];
        for (int f = 0; f < b.frames; f += F) {
            const double4 phases = loadVoices<double4>(&factors[f]);
            storeVoices(&factors[f], exp2Fast(depthNow * sinpiFast(2.0 * phases)));
        }
        for (int f = 0; f < b.frames; ++f) {
            const V factor = V{} + factors[f];
            double* pitch = b.pitch[f].data();
            for (int v = 0; v < N; v += W)
                storeVoices(&pitch[v], loadVoices<V>(&pitch[v]) * factor);
        }
        return;
    }
    for (int f = 0; f < b.frames; ++f) {
        if (perFrame) {
            for (int v = 0; v < N; v += W) {
                const V hertz = sync == 0 ? loadVoices<V>(&rateRows[f * rateStep][v])
                                          : loadVoices<V>(&offsetRows[f * offsetStep][v]) * synced;
                storeVoices(&increment[v], clampNum(hertz * inverseSampleRate, 0.0, 0.5));
                storeVoices(&depthOctaves[v], loadVoices<V>(&depthRows[f * depthStep][v]) / 12.0);
            }
        }
        double* pitch = b.pitch[f].data();
        for (int v = 0; v < N; v += W) {
            const V p = loadVoices<V>(&phase[v]);
            const V deviation = loadVoices<V>(&depthOctaves[v]) * sinpiFast(2.0 * p);
            storeVoices(&pitch[v], loadVoices<V>(&pitch[v]) * exp2Fast(deviation));
            const V next = p + loadVoices<V>(&increment[v]);
            storeVoices(&phase[v], minNum(next - floorFast(next), V{} + 0x1.fffffffffffffp-1));
        }
    }
}

template void VibratoModuleKernel::renderBlock<1>(MIDIMessageVector&, LaneVoiceState&,
                                                  RenderBlock&);
template void VibratoModuleKernel::renderBlock<2>(MIDIMessageVector&, LaneVoiceState&,
                                                  RenderBlock&);
template void VibratoModuleKernel::renderBlock<4>(MIDIMessageVector&, LaneVoiceState&,
                                                  RenderBlock&);
template void VibratoModuleKernel::renderBlock<8>(MIDIMessageVector&, LaneVoiceState&,
                                                  RenderBlock&);

void VibratoModuleKernel::reset() {
    phase.fill(0.0);
    for (int v = 0; v < 8; ++v) {
        computeIncrement(v);
        depthOctaves[v] = depth[v] / 12.0;
    }
}

std::unique_ptr<ModuleAdapter> makeVibratoModuleAdapter() {
    return makeModuleAdapterFor<VibratoModuleKernel>();
}

} // namespace vemo
