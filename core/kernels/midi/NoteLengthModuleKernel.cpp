/*
 * Gives notes a fixed length measured in beats. Each sample, run refreshes lengthBeats when
 * needed, takes the input, flushes on a jump back, routes notes to noteOn and release, and sendDue
 * emits note-offs whose due beat has been reached. held keeps the note-ons of keys that are down,
 * and pending keeps the scheduled note-offs. In Note-On mode a note starts as played. In Note-Off
 * mode its note-on waits for the key's release.
 */
#include "core/kernels/midi/NoteLengthModuleKernel.h"

#include "core/engine/ModuleFactories.h"
#include "core/kernels/midi/BeatGrid.h"

#include <algorithm>

namespace vemo {

NoteLengthModuleKernel::NoteLengthModuleKernel()
    : ModuleKernelPolymorphic(static_cast<std::size_t>(Parameter::count), false) {
    parameter(Parameter::on).bindBool(enabled);
    parameter(Parameter::trigger).bindInt(trigger, 1);
    parameter(Parameter::sync).bindInt(syncIndex, 8);
    // The range starts at the single-precision 0.01 the model stores.
    parameter(Parameter::length)
        .bind(length, ParameterScalingCurve::logarithmic, false, static_cast<double>(0.01f), 10.0);
    parameter(Parameter::offset).bind(offset, ParameterScalingCurve::logarithmic, false, 0.5, 2.0);
    input.reserve(midiVectorReserve);
    held.reserve(heldNoteReserve);
    pending.reserve(heldNoteReserve);
}

void NoteLengthModuleKernel::reset() {
    held.clear();
    pending.clear();
    lastBeat = noBeat;
    lengthKnown = false;
}

// lengthKnown is false after reset, which forces the first computation; the due beats already in
// pending do not change.
void NoteLengthModuleKernel::run(uint64_t changed, MIDIMessageVector& midi, double beat) {
    // Notes already scheduled keep their due beats.
    if (tempoChanged(*this) || !lengthKnown ||
        (changed & (bit(Parameter::sync) | bit(Parameter::length) | bit(Parameter::offset)))) {
        lengthBeats =
            syncIndex >= 1 ? syncedBeats(syncIndex, offset) : secondsToBeats(length, lastTempo);
        lengthKnown = true;
    }

    // Scheduled note-offs go out; in Note-Off mode held note-ons were never sent, so nothing is
    // owed for them.
    if (!enabled) {
        flush(midi);
        return;
    }

    const double b = finiteBeat(beat);
    takeInput(midi, input);
    // A jump back (a cycle): due beats of the old timeline might never come.
    if (b < lastBeat) flush(midi);
    lastBeat = b;

    routeNotes(
        input, midi, [&](const MIDIMessage& m) { release(m, midi, b); },
        [&](const MIDIMessage& m) { noteOn(m, midi, b); }, [&] { flush(midi); });
    sendDue(midi, b);
}

void NoteLengthModuleKernel::noteOn(const MIDIMessage& message, MIDIMessageVector& midi,
                                    double beat) {
    held.push_back(message);
    if (trigger == static_cast<int32_t>(TriggerItem::noteOff)) return; // starts at the release
    midi.push_back(message);
    // Example: a note-on at beat 2.0 with lengthBeats 0.5 schedules its note-off for 2.5.
    pending.push_back(
        PendingRelease{releaseFor(message.status, message.data1), beat + lengthBeats});
}

void NoteLengthModuleKernel::release(const MIDIMessage& message, MIDIMessageVector& midi,
                                     double beat) {
    // This is the first match in arrival order, that is, the oldest held note-on of the key.
    const auto found = std::find_if(held.begin(), held.end(), [&](const MIDIMessage& on) {
        return on.data1 == message.data1 && on.channel() == message.channel();
    });
    // A release with no held note-on, for example after a flush, passes through.
    if (found == held.end()) {
        midi.push_back(message);
        return;
    }
    if (trigger == static_cast<int32_t>(TriggerItem::noteOff)) {
        // The stored note-on goes out now with its played velocity, and the key's own release
        // becomes the scheduled note-off.
        midi.push_back(*found);
        pending.push_back(PendingRelease{message, beat + lengthBeats});
    }
    // In Note-On mode the scheduled note-off ends the note; the key's own release is consumed.
    held.erase(found);
}

void NoteLengthModuleKernel::sendDue(MIDIMessageVector& midi, double beat) {
    // The epsilon lets a due beat equal to the present beat, up to rounding, go out in this
    // sample.
    const double reached = beat + beatEpsilon;
    // In-place compaction keeps the remaining entries in scheduling order.
    auto kept = pending.begin();
    for (auto it = pending.begin(); it != pending.end(); ++it) {
        if (it->due < reached)
            midi.push_back(it->message);
        else
            *kept++ = *it;
    }
    pending.erase(kept, pending.end());
}

void NoteLengthModuleKernel::flush(MIDIMessageVector& midi) {
    for (const PendingRelease& p : pending) midi.push_back(p.message);
    pending.clear();
    // Keys still down in Note-Off mode get no note-on when released; their releases pass through
    // unmatched.
    held.clear();
    lastBeat = noBeat;
}

std::unique_ptr<ModuleAdapter> makeNoteLengthModuleAdapter() {
    return makeModuleAdapterFor<NoteLengthModuleKernel>();
}

} // namespace vemo
