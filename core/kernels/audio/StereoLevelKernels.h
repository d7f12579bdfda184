#pragma once

// Small per-sample gain matrices on every voice's left and right samples: balance, panning,
// mid-side, phase inversion, level and volume, and the Note Pad's pass-through kernel. None keeps
// signal history; derived gains are recomputed only when their parameter changes and persist
// while the module is off.

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/engine/SeqLockRecord.h"
#include "core/kernels/audio/StereoLevelModuleParameters.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace vemo {

/// Constant-power balance normalised to unity in the centre: √2 and 0 at the ends.
class BalanceModuleKernel : public ModuleKernelPolymorphic<BalanceModuleKernel> {
public:
    BalanceModuleKernel();
    void reset() override {}
    /// Stateless and linear: silence in, silence out.
    bool atRest() const override { return true; }
    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat);

    std::array<double, 8> pan{};
    std::array<double, 8> leftGain{};
    std::array<double, 8> rightGain{};

private:
    void computeGains(int v);
};

/// Pans the left and the right input each on its own, with a linear law.
class DualPanModuleKernel : public ModuleKernelPolymorphic<DualPanModuleKernel> {
public:
    DualPanModuleKernel();
    void reset() override {}
    /// Stateless and linear: silence in, silence out.
    bool atRest() const override { return true; }
    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat);

    std::array<double, 8> left{};
    std::array<double, 8> right{};
    std::array<double, 8> leftToLeft{}, leftToRight{}, rightToLeft{}, rightToRight{};
};

/// Places both inputs around a pan position, as wide as Spread and the room left by Pan allow.
/// Audio lanes only: processes voice 0.
class StereoPanModuleKernel : public ModuleKernelPolymorphic<StereoPanModuleKernel> {
public:
    StereoPanModuleKernel();
    void reset() override {}
    /// Stateless and linear: silence in, silence out.
    bool atRest() const override { return true; }
    void publishMetadata() override;
    const void* pullMetadata(uint64_t id) override;
    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat);

    double pan = 0.0;
    double spread = 1.0;
    double leftPosition = -1.0;
    double rightPosition = 1.0;
    double leftToLeft = 1.0, leftToRight = 0.0, rightToLeft = 0.0, rightToRight = 1.0;

private:
    void computeMatrix();

    /// The two positions belong together: one record, never a left and a right of two moments.
    SeqLockRecord<StereoPanModuleData> published;
    StereoPanModuleData pulled{};
};

/// Cross-fades from the mid signal on both sides (-1) through the input (0) to the side signal
/// and its negative (+1). Audio lanes only: processes voice 0.
class MidSideModuleKernel : public ModuleKernelPolymorphic<MidSideModuleKernel> {
public:
    MidSideModuleKernel();
    void reset() override {}
    /// Stateless and linear: silence in, silence out.
    bool atRest() const override { return true; }
    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat);

    double midSide = 0.0;
};

class PhaseInverterModuleKernel : public ModuleKernelPolymorphic<PhaseInverterModuleKernel> {
public:
    PhaseInverterModuleKernel();
    void reset() override {}
    /// Stateless and linear: silence in, silence out.
    bool atRest() const override { return true; }
    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat);

    bool invertLeft = false;
    bool invertRight = false;
};

/// A linear factor 0...1.
class LevelModuleKernel : public ModuleKernelPolymorphic<LevelModuleKernel> {
public:
    LevelModuleKernel();
    void reset() override {}
    /// Stateless and linear: silence in, silence out.
    bool atRest() const override { return true; }
    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat);

    std::array<double, 8> level{};
};

/// Volume (-120...0 dB) plus Gain (-36...36 dB) as one linear factor.
class VolumeModuleKernel : public ModuleKernelPolymorphic<VolumeModuleKernel> {
public:
    VolumeModuleKernel();
    void reset() override {}
    /// Stateless and linear: silence in, silence out.
    bool atRest() const override { return true; }
    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat);

    std::array<double, 8> volume{};       ///< dB
    std::array<double, 8> gainDecibels{}; ///< dB
    std::array<double, 8> gain{};         ///< linear factor of both

private:
    void computeGain(int v);
};

/// The Note Pad's kernel: no parameters, no "On"; audio and MIDI pass untouched.
class PassthroughModuleKernel : public ModuleKernelPolymorphic<PassthroughModuleKernel> {
public:
    PassthroughModuleKernel() : ModuleKernelPolymorphic(0, false) {}
    void reset() override {}
    /// Stateless and linear: silence in, silence out.
    bool atRest() const override { return true; }
    template <int N> void process(MIDIMessageVector&, LaneVoiceState&, double) {}
};

template <int N>
void BalanceModuleKernel::process(MIDIMessageVector&, LaneVoiceState& voices, double) {
    if (beginProcess<N>(voices) & bit(BalanceModuleParameter::pan))
        for (int v = 0; v < N; ++v) computeGains(v);
    if (!enabled) return;
    for (int v = 0; v < N; ++v) {
        voices.left[v] *= leftGain[v];
        voices.right[v] *= rightGain[v];
    }
}

template <int N>
void DualPanModuleKernel::process(MIDIMessageVector&, LaneVoiceState& voices, double) {
    using P = DualPanModuleParameter;
    const uint64_t changed = beginProcess<N>(voices);
    for (int v = 0; v < N; ++v) {
        if (changed & bit(P::left)) {
            const double a = 0.5 - 0.5 * left[v];
            leftToLeft[v] = a;
            leftToRight[v] = 1.0 - a;
        }
        if (changed & bit(P::right)) {
            const double b = 0.5 - 0.5 * right[v];
            rightToLeft[v] = b;
            rightToRight[v] = 1.0 - b;
        }
    }
    if (!enabled) return;
    for (int v = 0; v < N; ++v) {
        const double L = voices.left[v];
        const double R = voices.right[v];
        voices.left[v] = L * leftToLeft[v] + R * rightToLeft[v];
        voices.right[v] = L * leftToRight[v] + R * rightToRight[v];
    }
}

template <int N>
void StereoPanModuleKernel::process(MIDIMessageVector&, LaneVoiceState& voices, double) {
    using P = StereoPanModuleParameter;
    if (beginProcess<N>(voices) & (bit(P::pan) | bit(P::spread))) computeMatrix();
    if (!enabled) return;
    const double L = voices.left[0];
    const double R = voices.right[0];
    voices.left[0] = L * leftToLeft + R * rightToLeft;
    voices.right[0] = L * leftToRight + R * rightToRight;
}

template <int N>
void MidSideModuleKernel::process(MIDIMessageVector&, LaneVoiceState& voices, double) {
    beginProcess<N>(voices);
    if (!enabled) return;
    const double m = midSide;
    const double s = m > 0.0 ? 1.0 : (m < 0.0 ? -1.0 : 0.0);
    const double d = m * s;
    const double L = voices.left[0];
    const double R = voices.right[0];
    const double e = 0.5 * (L - s * R);
    voices.left[0] = L + d * (e - L);
    voices.right[0] = R + d * (-s * e - R);
}

template <int N>
void PhaseInverterModuleKernel::process(MIDIMessageVector&, LaneVoiceState& voices, double) {
    beginProcess<N>(voices);
    if (!enabled) return;
    for (int v = 0; v < N; ++v) {
        if (invertLeft) voices.left[v] = -voices.left[v];
        if (invertRight) voices.right[v] = -voices.right[v];
    }
}

template <int N>
void LevelModuleKernel::process(MIDIMessageVector&, LaneVoiceState& voices, double) {
    beginProcess<N>(voices);
    if (!enabled) return;
    for (int v = 0; v < N; ++v) {
        voices.left[v] *= level[v];
        voices.right[v] *= level[v];
    }
}

template <int N>
void VolumeModuleKernel::process(MIDIMessageVector&, LaneVoiceState& voices, double) {
    using P = VolumeModuleParameter;
    if (beginProcess<N>(voices) & (bit(P::volume) | bit(P::gain)))
        for (int v = 0; v < N; ++v) computeGain(v);
    if (!enabled) return;
    for (int v = 0; v < N; ++v) {
        voices.left[v] *= gain[v];
        voices.right[v] *= gain[v];
    }
}

} // namespace vemo
