#pragma once

#include "core/engine/FastMath.h"
#include "core/engine/LaneVoiceState.h"
#include "core/engine/MIDIMessage.h"
#include "core/engine/NoteGateTracker.h"
#include "core/engine/VemoMath.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace vemo {

/// The largest double below 1: a phase held at the end of a cycle never reads as the next
/// cycle's start.
inline constexpr double phaseBelowOne = 0x1.fffffffffffffp-1;

/// Fractional part of x, kept below 1; a NaN phase restarts at 0.
inline double wrapPhase(double x) {
    const double f = x - floorFast(x);
    if (f < phaseBelowOne) return f;
    return f == f ? phaseBelowOne : 0.0;
}
/// wrapPhase of two voices.
inline double2 wrapPhase(double2 x) {
    const double2 f = x - floorFast(x);
    return f < phaseBelowOne ? f : (f == f ? double2{phaseBelowOne, phaseBelowOne} : 0.0);
}

/// wrapPhase of four voices.
VEMO_VECTOR_INLINE double4 wrapPhase(double4 x) {
    const double4 f = x - floorFast(x);
    constexpr double4 below = {phaseBelowOne, phaseBelowOne, phaseBelowOne, phaseBelowOne};
    return f < below ? f : (f == f ? below : double4{});
}

/// Whole notes in one cycle for a Sync list item s (1 to 11): 2^(5 - s), "16/1" to "1/64".
inline double syncedCycleLength(int32_t sync) {
    return std::ldexp(1.0, 5 - sync);
}

/// Phase advance per sample: Rate in hertz when Sync is "Free" (0), otherwise Offset cycles per
/// synchronised length at the tempo (beats per minute). A cycle of f whole notes lasts
/// f * 240 / tempo seconds. A tempo of 0, negative or not a number stops the clock.
inline double phaseIncrement(int32_t sync, double rate, double offset, double cycleLength,
                             double tempo, double sampleRate) {
    const double cyclesPerSecond = sync == 0 ? rate : offset * (tempo / (cycleLength * 240.0));
    const double increment = cyclesPerSecond / sampleRate;
    return std::isfinite(increment) && increment > 0.0 ? increment : 0.0;
}

/// Takes the tempo read this sample into `last` (the kernel's last tempo seen); true when it
/// changed.
inline bool takeTempo(double now, double& last) {
    const bool changed = now != last;
    last = now;
    return changed;
}

/// Trigger modes of the LFO and Random: "Free" ignores notes, "Retrig" restarts on every note,
/// "Legato" only on a note that starts from silence.
enum class ModulatorTriggerMode : int32_t { free = 0, retrig = 1, legato = 2 };

/// Calls restart(voice) for every voice the notes of this sample restart. Instrument lanes use
/// their voice events; other lanes drive voice 0 through the tracker, which only runs in the two
/// note-following modes.
template <int N, class Restart>
void forEachNoteRestart(int32_t trigger, const LaneVoiceState& voices,
                        const MIDIMessageVector& midi, NoteGateTracker& tracker,
                        Restart&& restart) {
    if (trigger != static_cast<int32_t>(ModulatorTriggerMode::retrig) &&
        trigger != static_cast<int32_t>(ModulatorTriggerMode::legato))
        return;
    if (voices.laneType == ModuleLaneType::instrument) {
        const bool everyNote = trigger == static_cast<int32_t>(ModulatorTriggerMode::retrig);
        for (const VoiceEvent& event : voices.voiceEvents) {
            if (event.voice >= static_cast<uint64_t>(N)) continue;
            if (everyNote ? event.on : event.wasIdle) restart(static_cast<int>(event.voice));
        }
    } else if (tracker.process(midi) == NoteGateTracker::opened) {
        restart(0);
    }
}

/// The per-voice clock of the LFO, Simple LFO and Random: the phase, the cycles run since the
/// last restart and the phase advance per sample, free in hertz or synchronised to the tempo,
/// and the notes that restart it.
class ModulatorClock {
public:
    /// A new Sync list item (0 "Free").
    void setSync(int32_t sync) { cycleLength = syncedCycleLength(sync); }
    /// Increments of voices 0 ... voices - 1 from their Rate (free) or Offset (synchronised) at
    /// this tempo (beats per minute).
    void computeIncrements(int voices, int32_t sync, const std::array<double, 8>& rate,
                           const std::array<double, 8>& offset, double tempo, double sampleRate) {
        for (int v = 0; v < voices; ++v)
            increment[v] = phaseIncrement(sync, rate[v], offset[v], cycleLength, tempo, sampleRate);
    }
    /// Every voice to this phase and cycle count.
    void setAll(double phaseValue, double count) {
        phase.fill(phaseValue);
        cycleCount.fill(count);
    }
    void restart(int voice) {
        phase[voice] = 0.0;
        cycleCount[voice] = 0.0;
    }
    /// A new trigger mode: held notes are forgotten, and Legato tracks every held note.
    void setTrigger(int32_t trigger) {
        tracker.clear(trigger == static_cast<int32_t>(ModulatorTriggerMode::legato));
    }
    /// Forgets held notes and the pedal, keeping the mode.
    void forgetNotes() { tracker.clear(tracker.stacking); }
    /// Restarts the voices that this sample's notes restart under the trigger mode.
    template <int N>
    void followNotes(int32_t trigger, const LaneVoiceState& voices, const MIDIMessageVector& midi) {
        forEachNoteRestart<N>(trigger, voices, midi, tracker, [this](int v) { restart(v); });
    }
    /// One sample of voice v: the cycle count moves on always, the phase only while `running`.
    void advance(int v, bool running) {
        if (running) phase[v] = wrapPhase(phase[v] + increment[v]);
        cycleCount[v] += increment[v];
    }
    /// One sample of voices 0 ... N - 1, each running while its new count stays below its
    /// Cycles value or that value is `unlimited`.
    template <int N>
    VEMO_VECTOR_INLINE void advanceAll(const std::array<double, 8>& cycles, double unlimited) {
        if constexpr (N == 1) {
            advance(0, cycles[0] == unlimited || cycleCount[0] + increment[0] < cycles[0]);
        } else if constexpr (N >= 4) {
            // Four voices per vector, each lane as the two-voice form rounds it.
            for (int v = 0; v < N; v += 4) {
                const double4 inc = load4(&increment[v]);
                const double4 count = load4(&cycleCount[v]) + inc;
                const double4 limit = load4(&cycles[v]);
                const mask4 running = (limit == unlimited) | (count < limit);
                const double4 p = load4(&phase[v]);
                store4(&phase[v], running ? wrapPhase(p + inc) : p);
                store4(&cycleCount[v], count);
            }
        } else {
            for (int v = 0; v < N; v += 2) {
                const double2 inc = load2(&increment[v]);
                const double2 count = load2(&cycleCount[v]) + inc;
                const double2 limit = load2(&cycles[v]);
                const mask2 running = (limit == unlimited) | (count < limit);
                const double2 p = load2(&phase[v]);
                store2(&phase[v], running ? wrapPhase(p + inc) : p);
                store2(&cycleCount[v], count);
            }
        }
    }

    std::array<double, 8> phase{};      ///< cycles, 0 <= phase < 1
    std::array<double, 8> cycleCount{}; ///< cycles run since the last restart
    std::array<double, 8> increment{};  ///< cycles per sample

private:
    double cycleLength = 0.25; ///< whole notes of a synchronised cycle
    NoteGateTracker tracker;
};

} // namespace vemo
