/*
 * Runs the Euclid module on the render thread. On each block, run applies any changed Sync or
 * pattern parameters first. Then it either flushes, when the module is switched off, or takes the
 * lane's notes, keeping each new note-on in held until stepEngine sends it at an event step of the
 * pattern. Each held note carries its own release message and a sounding flag, so releases, gate
 * closes and flushes end exactly the notes that were sent. The step position and the pattern go
 * into relaxed atomics, which pullMetadata copies into a snapshot for the editor.
 */
#include "core/kernels/midi/EuclidModuleKernel.h"

#include "core/engine/ModuleFactories.h"
#include "core/kernels/midi/BeatGrid.h"

#include <algorithm>
#include <cmath>

namespace vemo {

namespace {
/// Dotted and triplet factors of the three Sync items of each power of two.
constexpr double syncFactors[3] = {1.0, 4.0 / 3.0, 1.5};
constexpr int32_t maxSyncIndex = 18;

// Clamping to ±1e6 before the cast keeps the conversion inside the int32 range, and NaN or
// infinity gives 0; for example 3.7 gives 3 and -2.5 gives -2.
int32_t wholeNumber(double x) {
    return std::isfinite(x) ? static_cast<int32_t>(std::clamp(x, -1.0e6, 1.0e6)) : 0;
}
} // namespace

// The reserves give the render-thread pushes room up front, and the closing reset builds and
// publishes the first pattern.
EuclidModuleKernel::EuclidModuleKernel()
    : ModuleKernelPolymorphic(static_cast<std::size_t>(Parameter::count), false) {
    parameter(Parameter::on).bindBool(enabled);
    parameter(Parameter::sync).bindInt(syncIndex, maxSyncIndex);
    // The range starts at the single-precision 0.01 the model stores.
    parameter(Parameter::gate)
        .bind(gate, ParameterScalingCurve::linear, false, static_cast<double>(0.01f), 1.0);
    parameter(Parameter::pulses).bind(pulses, ParameterScalingCurve::stepped, false, 0.0, 32.0);
    parameter(Parameter::steps).bind(steps, ParameterScalingCurve::stepped, false, 1.0, 32.0);
    parameter(Parameter::rotate).bind(rotate, ParameterScalingCurve::stepped, false, 0.0, 31.0);
    parameter(Parameter::accents).bind(accents, ParameterScalingCurve::stepped, false, 0.0, 32.0);
    parameter(Parameter::shift).bind(shift, ParameterScalingCurve::stepped, false, 0.0, 31.0);
    parameter(Parameter::velocity)
        .bind(accentVelocity, ParameterScalingCurve::stepped, false, 0.0, 127.0);
    // Without this line the initial syncIndex would only take effect once Sync changes.
    rate = rateForSync(syncIndex);
    input.reserve(midiVectorReserve);
    held.reserve(heldNoteReserve);
    reset();
}

// Each power of two has three entries, and the exponent runs from -2. Index 0 gives 1.0 × 2^-2 =
// 0.25 steps per beat, index 12 gives 1.0 × 2^2 = 4, index 13 gives 4/3 × 4 ≈ 5.33, and index 18
// gives 1.0 × 2^4 = 16.
double EuclidModuleKernel::rateForSync(int32_t syncIndex) {
    const int32_t s = std::clamp(syncIndex, 0, maxSyncIndex);
    return std::ldexp(syncFactors[s % 3], s / 3 - 2);
}

void EuclidModuleKernel::reset() {
    gateOpen = false;
    held.clear();
    rebuildPattern();
}

void EuclidModuleKernel::rebuildPattern() {
    pattern.build(wholeNumber(pulses), wholeNumber(steps), wholeNumber(rotate),
                  wholeNumber(accents), wholeNumber(shift));
    liveNumberOfSteps.store(pattern.stepCount(), std::memory_order_relaxed);
    liveEncodedPattern.store(pattern.encoded(), std::memory_order_relaxed);
}

// The same snapshot object is returned on every pull, so each pull overwrites what the previous
// one returned.
const void* EuclidModuleKernel::pullMetadata(uint64_t) {
    snapshot.currentStep = liveCurrentStep.load(std::memory_order_relaxed);
    snapshot.numberOfSteps = liveNumberOfSteps.load(std::memory_order_relaxed);
    snapshot.encodedPattern = liveEncodedPattern.load(std::memory_order_relaxed);
    return &snapshot;
}

// Rate and pattern are updated before any note is handled, so this block already plays with the
// new settings.
void EuclidModuleKernel::run(uint64_t changed, MIDIMessageVector& midi, double beat) {
    if (changed & bit(Parameter::sync)) rate = rateForSync(syncIndex);
    constexpr uint64_t patternBits = bit(Parameter::pulses) | bit(Parameter::steps) |
                                     bit(Parameter::rotate) | bit(Parameter::accents) |
                                     bit(Parameter::shift);
    if (changed & patternBits) rebuildPattern();

    if (!enabled) {
        flush(midi);
        return;
    }

    takeInput(midi, input);
    // A new note is not sent now: it joins the next event step.
    routeNotes(
        input, midi, [&](const MIDIMessage& m) { noteOff(m, midi); },
        [&](const MIDIMessage& m) {
            held.push_back(HeldNote{m, releaseFor(m.status, m.data1)});
        },
        [&] { flush(midi); });
    stepEngine(midi, finiteBeat(beat));
}

// A note-off is matched on the channel and key of the stored release. Only a note that has sounded
// is ended, and it is ended with the stored release. A note-off that matches no held note passes
// through unchanged.
void EuclidModuleKernel::noteOff(const MIDIMessage& message, MIDIMessageVector& midi) {
    const auto found = std::find_if(held.begin(), held.end(), [&](const HeldNote& h) {
        return h.release.channel() == message.channel() && h.release.data1 == message.data1;
    });
    if (found == held.end()) {
        midi.push_back(message);
        return;
    }
    if (found->sounding) midi.push_back(found->release);
    held.erase(found);
}

void EuclidModuleKernel::releaseSounding(MIDIMessageVector& midi) {
    for (HeldNote& h : held) {
        if (!h.sounding) continue;
        midi.push_back(h.release);
        h.sounding = false;
    }
}

// Held notes that never sounded are dropped without any message, and gateOpen is cleared, so the
// next enabled block starts from a closed gate.
void EuclidModuleKernel::flush(MIDIMessageVector& midi) {
    releaseSounding(midi);
    reset();
}

// The step is found from the beat alone. With rate 4, beat 1.3 and 8 steps, x = 5.2, so k = 5 and
// fraction = 0.2; with gate 0.9 the step is active if step 5 is an event. Because of the
// rate*beatEpsilon margin, even a gate of 1.0 closes for fractions within that margin of the
// step's end.
void EuclidModuleKernel::stepEngine(MIDIMessageVector& midi, double beat) {
    const double x = std::fmod(rate * beat, static_cast<double>(pattern.stepCount()));
    double whole = 0.0;
    const double fraction = std::modf(x, &whole);
    const auto k = static_cast<int32_t>(whole);
    // Before beat 0 (a count-in) nothing plays: truncation alone would give step 0 to the last
    // step before the start, and to the single sample at minus one pattern length.
    const bool active = !std::signbit(x) && k < pattern.stepCount() &&
                        fraction + rate * beatEpsilon < gate && pattern.step(k) != 0;
    // k is published even when it is negative, which is how the editor learns that the beat is
    // before 0.
    liveCurrentStep.store(k, std::memory_order_relaxed);

    // Notes are sent only on edges: the gate closes, then opens. An event step that stays active
    // across several blocks therefore sends its notes once.
    if (gateOpen && !active) {
        releaseSounding(midi);
        gateOpen = false;
    }
    if (!gateOpen && active) {
        const bool accented = pattern.step(k) == EuclidPatternBuilder::accentValue;
        for (HeldNote& h : held) {
            MIDIMessage on = h.on;
            // The clamp stops the sum from wrapping past 127 and from reaching velocity 0:
            // velocity 100 plus an accent of 32 gives 127.
            if (accented)
                on.data2 = static_cast<uint8_t>(std::clamp(
                    std::trunc(static_cast<double>(on.data2) + accentVelocity), 1.0, 127.0));
            midi.push_back(on);
            h.sounding = true;
        }
        gateOpen = true;
    }
}

std::unique_ptr<ModuleAdapter> makeEuclidModuleAdapter() {
    return makeModuleAdapterFor<EuclidModuleKernel>();
}

} // namespace vemo
