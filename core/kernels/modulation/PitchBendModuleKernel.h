#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/engine/SeqLockRecord.h"
#include "core/kernels/modulation/PitchBendModuleParameters.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace vemo {

/// Bends every voice's pitch by the lane's pitch-bend messages, with separate whole-semitone
/// ranges up and down. The bend holds until the next message; a range change takes effect with
/// the next message.
class PitchBendModuleKernel : public ModuleKernelPolymorphic<PitchBendModuleKernel> {
public:
    /// It never hears audio: it runs on while the lane's voices rest, and gives the pitch of
    /// the replayed frames again.
    RestRole restRole() override { return RestRole::pitch; }
    PitchBendModuleKernel();
    void reset() override;
    void publishMetadata() override;
    const void* pullMetadata(uint64_t id) override;
    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat);

    double upRange = 1.0;   ///< semitones
    double downRange = 1.0; ///< semitones
    double bend = 0.0;      ///< octaves
    double bendFactor = 1.0;

private:
    struct Published {
        double bend;
        double upRange;
        double downRange;
    };

    // The extreme bend values, 8191 above and 8192 below the centre, reach the full ranges.
    void computeUpScale() { upScale = upRange / (12.0 * 8191.0); }
    void computeDownScale() { downScale = downRange / (12.0 * 8192.0); }

    double upScale = 0.0;   ///< octaves per step above the centre
    double downScale = 0.0; ///< octaves per step below the centre
    SeqLockRecord<Published> published;
    PitchBendModuleData pulled{};
};

template <int N>
void PitchBendModuleKernel::process(MIDIMessageVector& midi, LaneVoiceState& voices, double) {
    using P = PitchBendModuleParameter;
    const uint64_t changed = beginProcess<N>(voices);
    if (changed & bit(P::upRange)) computeUpScale();
    if (changed & bit(P::downRange)) computeDownScale();
    if (!enabled) return;

    for (const MIDIMessage& m : midi) {
        // A data byte with its top bit set is no pitch bend at all.
        if (m.command() != 0xE0 || ((m.data1 | m.data2) & 0x80) != 0) continue;
        const int b = m.data1 + 128 * m.data2 - 8192;
        bend = b * (b > 0 ? upScale : downScale);
        bendFactor = std::exp2(bend);
    }
    for (int v = 0; v < N; ++v) voices.pitch[v] *= bendFactor;
}

} // namespace vemo
