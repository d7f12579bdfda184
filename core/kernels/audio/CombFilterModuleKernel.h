#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/kernels/audio/CombFilterModuleParameters.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vemo {

/// A universal comb filter per voice: a fractional delay line per channel with a feedback path
/// (through a one-pole low-pass) and a feedforward path, blended and then high-passed. The delay
/// is set by a frequency, by a time per channel, or by each voice's pitch.
class CombFilterModuleKernel : public ModuleKernelPolymorphic<CombFilterModuleKernel> {
public:
    /// The frequency of MIDI note 0: pitches below it give the longest delay.
    static constexpr double lowestPitch = 8.175798915643707;
    /// Largest time parameter: the single-precision 0.1 widened.
    static constexpr double maxTime = 0.10000000149011612;
    /// The recirculating signal is bounded here (+48 dBFS), far above any musical level, so a
    /// loop at gain ±1 fed with DC levels off instead of growing without end.
    static constexpr double feedbackLimit = 256.0;

    CombFilterModuleKernel();

    void reset() override;
    void allocateResources(double rate) override;

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat);

    /// Time positions of the delay line for one voice at a sample rate (each holds one entry
    /// per voice).
    static int32_t positionsForRate(double rate);
    /// Time positions of the current partition of the delay line.
    int32_t positionsPerVoice() const { return positions; }

    // Parameter variables.
    int32_t mode = 0;
    std::array<double, 8> frequency{};
    std::array<double, 8> timeLeft{};
    std::array<double, 8> timeRight{};
    std::array<double, 8> blend{};
    std::array<double, 8> feedback{};
    std::array<double, 8> feedforward{};
    std::array<double, 8> feedbackCutoff{};
    std::array<double, 8> highPassCutoff{};

private:
    /// Bilinear one-pole per voice, both channels.
    struct OnePole {
        bool lowPass = false;
        std::array<double, 8> b0{}, b1{}, a1{};
        std::array<double, 8> lastInputLeft{}, lastInputRight{};
        std::array<double, 8> lastOutputLeft{}, lastOutputRight{};

        void setCutoff(std::size_t voice, double cutoff, double rate);
        void clear();
        double processLeft(std::size_t v, double x) {
            const double y = b0[v] * x + b1[v] * lastInputLeft[v] + a1[v] * lastOutputLeft[v];
            lastInputLeft[v] = x;
            lastOutputLeft[v] = y;
            return y;
        }
        double processRight(std::size_t v, double x) {
            const double y = b0[v] * x + b1[v] * lastInputRight[v] + a1[v] * lastOutputRight[v];
            lastInputRight[v] = x;
            lastOutputRight[v] = y;
            return y;
        }
    };

    template <int N> void setCutoffs(OnePole& filter, const std::array<double, 8>& cutoffs) {
        for (int v = 0; v < N; ++v)
            filter.setCutoff(static_cast<std::size_t>(v), cutoffs[static_cast<std::size_t>(v)],
                             sampleRate);
    }
    /// Reads a voice's entry `delay` samples before the position just written.
    double readDelayed(const std::vector<double>& buffer, std::size_t voice, double delay) const;

    OnePole feedbackFilter;
    OnePole outputFilter;
    std::array<double, 8> feedbackLeft{};
    std::array<double, 8> feedbackRight{};
    /// Voice-interleaved delay lines: position p of voice v is entry p * stride + v. Allocated
    /// for eight voices, so a voice-count change only re-partitions them.
    std::vector<double> bufferLeft;
    std::vector<double> bufferRight;
    /// Lines made for a new sample rate, waiting for the next reset.
    std::vector<double> spareLeft;
    std::vector<double> spareRight;
    int32_t positions = 1;
    double longestDelay = 0.0; ///< samples
    int32_t stride = 1;
    int32_t writePosition = 0;
};

extern template void CombFilterModuleKernel::process<1>(MIDIMessageVector&, LaneVoiceState&,
                                                        double);
extern template void CombFilterModuleKernel::process<2>(MIDIMessageVector&, LaneVoiceState&,
                                                        double);
extern template void CombFilterModuleKernel::process<4>(MIDIMessageVector&, LaneVoiceState&,
                                                        double);
extern template void CombFilterModuleKernel::process<8>(MIDIMessageVector&, LaneVoiceState&,
                                                        double);

} // namespace vemo
