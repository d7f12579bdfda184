/*
 * Builds the rhythm in fixed arrays. build clamps its arguments and divides steps, pulses and
 * accents by their common divisor. It then lays out events with bjorklund, lays out accents over
 * those events the same way, marks the accented events and rotates the result. bjorklund turns the
 * counts into a remainder chain, and buildLevel expands that chain recursively into rests and
 * events.
 */
#include "core/kernels/midi/EuclidPatternBuilder.h"

#include <algorithm>
#include <numeric>

namespace vemo {

void EuclidPatternBuilder::build(int32_t pulses, int32_t steps, int32_t rotate, int32_t accents,
                                 int32_t shift) {
    const int32_t n = std::clamp(steps, 1, maxSteps);
    const int32_t p = std::clamp(pulses, 0, n);
    const int32_t a = std::clamp(accents, 0, p);
    // The reduced pattern repeats exactly in the full one, so the sound stays the same.
    // With no pulses g = n: one silent step.
    const int32_t g = std::gcd(std::gcd(p, n), a);
    // Example: 8 steps, 4 pulses and 0 accents give g = gcd(gcd(4, 8), 0) = 4, so the reduced
    // pattern has 2 steps and 1 pulse.
    reducedStepCount = n / g;
    const int32_t reducedPulses = p / g;
    const int32_t reducedAccents = a / g;

    int32_t length = 0;
    bjorklund(reducedPulses, reducedStepCount, stepPattern, length);
    // Accents are spread over the events rather than the steps, and Shift then rotates them among
    // the events only.
    bjorklund(reducedAccents, reducedPulses, accentPattern, accentLength);
    // This guard avoids a modulo by zero when there are no pulses; a negative shift counts as 0.
    if (reducedPulses > 0)
        rotateLeft(accentPattern, accentLength, std::max(shift, 0) % reducedPulses);

    int32_t eventIndex = 0;
    // eventIndex counts only events, so the n-th event takes the n-th accent slot.
    for (int32_t i = 0; i < reducedStepCount; ++i) {
        int32_t& s = stepPattern[static_cast<std::size_t>(i)];
        if (s == rest) continue;
        if (eventIndex < accentLength && accentPattern[static_cast<std::size_t>(eventIndex)] != 0)
            s = accentValue;
        ++eventIndex;
    }
    // reducedStepCount is at least 1, so the modulo is defined; a negative rotate counts as 0.
    rotateLeft(stepPattern, reducedStepCount, std::max(rotate, 0) % reducedStepCount);
}

// Example: the (3, 8) pattern event, rest, rest, event, rest, rest, event, rest puts step 0 in
// bits 14-15 and the last step in bits 0-1.
uint64_t EuclidPatternBuilder::encoded() const {
    // At most 32 steps of 2 bits: the shifts stay below the width of the word.
    uint64_t e = 0;
    for (int32_t i = 0; i < reducedStepCount; ++i)
        e = (e << 2) | static_cast<uint64_t>(stepPattern[static_cast<std::size_t>(i)] & 3);
    return e;
}

// Trace for k = 3, m = 8. The remainders are 3, 2, 1 and the counts are 1, 1, 2. Level 0 expands
// to rest, event; level 1 to rest, event, rest; level 2 to level 1 twice and then level 0: r e r r
// e r r e. Rotating to the first event gives e r r e r r e r.
void EuclidPatternBuilder::bjorklund(int32_t k, int32_t m, Pattern& out, int32_t& length) {
    length = 0;
    if (m <= 0) return;
    if (k <= 0) {
        for (int32_t i = 0; i < m; ++i) out[static_cast<std::size_t>(i)] = rest;
        length = m;
        return;
    }
    remainders[0] = k;
    int32_t divisor = m - k;
    int32_t level = 0;
    do {
        const int32_t r = remainders[static_cast<std::size_t>(level)];
        counts[static_cast<std::size_t>(level)] = divisor / r;
        remainders[static_cast<std::size_t>(level + 1)] = divisor % r;
        divisor = r;
        ++level;
    } while (remainders[static_cast<std::size_t>(level)] > 1 &&
             level + 1 < static_cast<int32_t>(remainders.size()));
    counts[static_cast<std::size_t>(level)] = divisor;

    buildLevel(level, out, length);
    const auto first = std::find(out.begin(), out.begin() + length, event);
    if (first != out.begin() + length) std::rotate(out.begin(), first, out.begin() + length);
}

// Levels -1 and -2 are the leaves, giving a rest and an event. Each higher level repeats the level
// below counts[level] times, then adds the level two below when its remainder is nonzero.
void EuclidPatternBuilder::buildLevel(int32_t level, Pattern& out, int32_t& length) const {
    if (level < 0) {
        // length is capped at maxSteps, so a malformed chain cannot write past the array.
        if (length < maxSteps) out[static_cast<std::size_t>(length++)] = level == -1 ? rest : event;
        return;
    }
    for (int32_t i = 0; i < counts[static_cast<std::size_t>(level)]; ++i)
        buildLevel(level - 1, out, length);
    if (remainders[static_cast<std::size_t>(level)] != 0) buildLevel(level - 2, out, length);
}

// Callers pass by already reduced modulo length, so by stays inside the range being rotated.
void EuclidPatternBuilder::rotateLeft(Pattern& values, int32_t length, int32_t by) {
    if (length <= 0 || by <= 0) return;
    std::rotate(values.begin(), values.begin() + by, values.begin() + length);
}

} // namespace vemo
