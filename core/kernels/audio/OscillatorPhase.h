#pragma once

#include "core/engine/LaneVoiceState.h"
#include "core/engine/VemoMath.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace vemo {

/// Phase bookkeeping the per-voice oscillators share: the running phase in cycles and the
/// restart of a voice's phase when a note starts on it.
struct OscillatorPhase {
    /// The largest double below 1: a wrapped phase never reaches a full cycle.
    static constexpr double maxPhase = 0.9999999999999999;

    /// The phase moved on by `increment` cycles and wrapped into [0, 1). A non-finite pitch
    /// restarts the phase at 0, so one bad pitch cannot leave the voice stuck on NaN.
    static double advanced(double phase, double increment) {
        const double q = phase + increment;
        const double wrapped = q - floorFast(q);
        return std::isfinite(wrapped) ? minNum(wrapped, maxPhase) : 0.0;
    }

    /// The note starts of this sample. A free-running oscillator (`freeRunning`) never resets;
    /// it only latches the current voice's phase at the first start, for the editor. Otherwise a
    /// start on an idle voice restarts that voice at `startPhase`, while a voice taken over
    /// while still sounding keeps its phase (no click).
    static void applyNoteStarts(const LaneVoiceState& voices, bool freeRunning, double startPhase,
                                int64_t currentVoice, std::array<double, 8>& voicePhase,
                                double& latchedPhase) {
        for (const VoiceEvent& event : voices.voiceEvents) {
            if (freeRunning) {
                if (event.on) {
                    latchedPhase = voicePhase[static_cast<std::size_t>(currentVoice & 7)];
                    return;
                }
            } else if (event.wasIdle && event.voice < voicePhase.size()) {
                voicePhase[event.voice] = startPhase;
            }
        }
    }
};

} // namespace vemo
