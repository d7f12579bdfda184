#pragma once

#include "platform/audiounit/render/AudioUnitTypes.h"

#include <cstdint>
#include <optional>

namespace vemo {

/// The host's musical time as the engine asks for it at the start of each render call (tempo,
/// beat position and whether the transport moves), kept from the time positions the host sends
/// and run on between them, since a host sends one only when something changes. Tempo and
/// beats are in quarter notes, as the engine counts them, whatever note the host's beat is.
/// Render thread only; nothing here allocates or waits.
class HostMusicalClock {
public:
    /// One time position as the host sent it: each field only when the host gave it.
    struct Position {
        std::optional<double> speed;          ///< 0 stopped, 1 playing
        std::optional<double> beatsPerMinute; ///< in the host's beat note
        std::optional<double> beatUnit;       ///< the beat note: 4 a quarter, 8 an eighth
        std::optional<double> beatsPerBar;
        std::optional<double> bar;     ///< bars from the start, from 0
        std::optional<double> barBeat; ///< beats into the bar
        std::optional<double> beat;    ///< beats from the start
    };

    void setSampleRate(double rate) { sampleRate = rate; }
    /// Forgets every position: the engine keeps its own time until the host sends one.
    void reset();
    /// Takes what a position gives; what it leaves out stays as it was. A position so far out
    /// that the beat grid means nothing there (beyond maximumGridBeat quarter notes) counts as
    /// no position: the engine keeps its own until the host sends a usable one.
    void apply(const Position& position);
    /// Runs the clock on over frames rendered since the last position.
    void advance(uint32_t frames);

    /// The blocks the unit hands to its engine; they read this clock.
    AUHostMusicalContextBlock musicalContextBlock();
    AUHostTransportStateBlock transportStateBlock();

    std::optional<double> tempo() const { return quarterTempo; }
    std::optional<double> beatPosition() const { return quarterBeat; }
    bool isMoving() const { return moving; }

private:
    static bool musicalContext(void* context, double* currentTempo, double* timeSignatureNumerator,
                               int64_t* timeSignatureDenominator, double* currentBeatPosition,
                               int64_t* sampleOffsetToNextBeat,
                               double* currentMeasureDownbeatPosition);
    static bool transportState(void* context, uint32_t* flags, double* currentSamplePosition,
                               double* cycleStartBeatPosition, double* cycleEndBeatPosition);

    double sampleRate = 44100.0;
    double beatUnit = 4.0;
    double beatsPerBar = 4.0;
    std::optional<double> quarterTempo;
    std::optional<double> quarterBeat;
    std::optional<double> speed;
    bool moving = false;
    bool reportedMoving = false;
};

} // namespace vemo
