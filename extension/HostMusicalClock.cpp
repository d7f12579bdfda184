#include "extension/HostMusicalClock.h"

#include "core/kernels/midi/BeatGrid.h"

#include <cmath>
#include <limits>

namespace vemo {

namespace {
bool usable(const std::optional<double>& value) {
    return value && std::isfinite(*value);
}

/// Note values a host may count as its beat: from the whole note (1) to the 256th note. Others
/// are ignored as if not given.
bool usableBeatUnit(const std::optional<double>& value) {
    return usable(value) && *value >= 1.0 && *value <= 256.0;
}

/// A position in quarter notes the engine's beat grid can work with, or none: the host's
/// position then counts as not given, and the engine keeps its own.
std::optional<double> gridPosition(double quarters) {
    if (!(std::fabs(quarters) <= maximumGridBeat)) return std::nullopt;
    return quarters;
}
} // namespace

void HostMusicalClock::reset() {
    beatUnit = 4.0;
    beatsPerBar = 4.0;
    quarterTempo.reset();
    quarterBeat.reset();
    speed.reset();
    moving = false;
    reportedMoving = false;
}

void HostMusicalClock::apply(const Position& position) {
    if (usableBeatUnit(position.beatUnit)) beatUnit = *position.beatUnit;
    if (usable(position.beatsPerBar) && *position.beatsPerBar > 0.0)
        beatsPerBar = *position.beatsPerBar;
    const double quarters = 4.0 / beatUnit;
    if (usable(position.beatsPerMinute) && *position.beatsPerMinute > 0.0 &&
        std::isfinite(*position.beatsPerMinute * quarters))
        quarterTempo = *position.beatsPerMinute * quarters;
    if (usable(position.beat))
        quarterBeat = gridPosition(*position.beat * quarters);
    else if (usable(position.bar) && usable(position.barBeat))
        quarterBeat = gridPosition((*position.bar * beatsPerBar + *position.barBeat) * quarters);
    if (usable(position.speed)) {
        speed = *position.speed;
        moving = *position.speed != 0.0;
    }
}

void HostMusicalClock::advance(uint32_t frames) {
    if (!quarterBeat || !quarterTempo || !speed || sampleRate <= 0.0) return;
    quarterBeat = gridPosition(*quarterBeat + static_cast<double>(frames) * *speed * *quarterTempo /
                                                  (60.0 * sampleRate));
}

AUHostMusicalContextBlock HostMusicalClock::musicalContextBlock() {
    return {&HostMusicalClock::musicalContext, this};
}

AUHostTransportStateBlock HostMusicalClock::transportStateBlock() {
    return {&HostMusicalClock::transportState, this};
}

bool HostMusicalClock::musicalContext(void* context, double* currentTempo,
                                      double* timeSignatureNumerator,
                                      int64_t* timeSignatureDenominator,
                                      double* currentBeatPosition, int64_t*,
                                      double* currentMeasureDownbeatPosition) {
    const auto& clock = *static_cast<const HostMusicalClock*>(context);
    // Until the host tells the tempo, the engine keeps its own.
    if (!clock.quarterTempo) return false;
    const double unknown = std::numeric_limits<double>::quiet_NaN();
    if (currentTempo) *currentTempo = *clock.quarterTempo;
    if (timeSignatureNumerator) *timeSignatureNumerator = clock.beatsPerBar;
    if (timeSignatureDenominator)
        *timeSignatureDenominator = static_cast<int64_t>(std::lround(clock.beatUnit));
    // The engine keeps its own beat where the host has not said.
    if (currentBeatPosition) *currentBeatPosition = clock.quarterBeat.value_or(unknown);
    if (currentMeasureDownbeatPosition) {
        const double barLength = clock.beatsPerBar * 4.0 / clock.beatUnit;
        *currentMeasureDownbeatPosition =
            clock.quarterBeat ? std::floor(*clock.quarterBeat / barLength) * barLength : unknown;
    }
    return true;
}

bool HostMusicalClock::transportState(void* context, uint32_t* flags, double*, double*, double*) {
    auto& clock = *static_cast<HostMusicalClock*>(context);
    if (!clock.speed) return false;
    if (flags) {
        *flags = clock.moving ? uint32_t{AUHostTransportStateMoving} : 0u;
        if (clock.moving != clock.reportedMoving) *flags |= AUHostTransportStateChanged;
    }
    clock.reportedMoving = clock.moving;
    return true;
}

} // namespace vemo
