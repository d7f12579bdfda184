/*
 * Delays each played note into a series of echoes on a beat grid. Each sample, run refreshes
 * delayBeats when the tempo or a timing parameter changes. It then takes the lane input, flushes
 * on a backwards jump, turns note-ons and note-offs into records, and lets echoStep send whatever
 * has come due. A record counts the echoes and releases it has sent, so release k follows echo k
 * by the same number of delays after the played note-off. Records sit in a fixed array in creation
 * order, and removeRecord shifts the later ones down to keep that order.
 */
#include "core/kernels/midi/NoteEchoModuleKernel.h"

#include "core/engine/ModuleFactories.h"
#include "core/kernels/midi/BeatGrid.h"

#include <algorithm>
#include <cmath>

namespace vemo {

namespace {
// Truncates before clamping, so a ramp that overshoots stops at the edge: note 120 with a pitch
// ramp of 12 gives 132, which is sent as 127.
uint8_t clampedByte(double x, double lo, double hi) {
    return static_cast<uint8_t>(std::clamp(std::trunc(x), lo, hi));
}
} // namespace

NoteEchoModuleKernel::NoteEchoModuleKernel()
    : ModuleKernelPolymorphic(static_cast<std::size_t>(Parameter::count), false) {
    parameter(Parameter::on).bindBool(enabled);
    parameter(Parameter::thru).bindBool(thru);
    parameter(Parameter::sync).bindInt(syncIndex, 8);
    // The range starts at the single-precision 0.005 the model stores.
    parameter(Parameter::delay)
        .bind(delay, ParameterScalingCurve::logarithmic, false, static_cast<double>(0.005f), 2.0);
    parameter(Parameter::offset).bind(offset, ParameterScalingCurve::logarithmic, false, 0.5, 2.0);
    parameter(Parameter::repeats).bind(repeats, ParameterScalingCurve::stepped, false, 0.0, 32.0);
    parameter(Parameter::pitchRamp)
        .bind(pitchRamp, ParameterScalingCurve::stepped, false, -12.0, 12.0);
    parameter(Parameter::velocityRamp)
        .bind(velocityRamp, ParameterScalingCurve::stepped, false, -64.0, 64.0);
    // Run once here so delayBeats matches the bound defaults before the first sample.
    updateDelay();
    input.reserve(midiVectorReserve);
}

void NoteEchoModuleKernel::reset() {
    count = 0;
    lastBeat = noBeat;
}

void NoteEchoModuleKernel::updateDelay() {
    // Index 0 is "Free", where the delay in seconds is converted at the last tempo; any other
    // index takes the note value scaled by offset.
    delayBeats = syncIndex >= 1 ? syncedBeats(syncIndex, offset) : secondsToBeats(delay, lastTempo);
}

void NoteEchoModuleKernel::run(uint64_t changed, MIDIMessageVector& midi, double beat) {
    // Records already running use the new delayBeats for their later echoes and releases, because
    // each step adds delayBeats again.
    if (tempoChanged(*this) ||
        (changed & (bit(Parameter::sync) | bit(Parameter::delay) | bit(Parameter::offset))))
        updateDelay();

    // Sounding echoes are released and all records are dropped; the lane's messages pass through
    // unchanged.
    if (!enabled) {
        flush(midi);
        return;
    }

    const double b = finiteBeat(beat);
    takeInput(midi, input);
    // A loop or a jump back: echoes scheduled on the old timeline would never come due.
    if (b < lastBeat) flush(midi);
    // After a flush lastBeat is noBeat, so this always takes the new position.
    lastBeat = b;

    routeNotes(
        input, midi, [&](const MIDIMessage& m) { noteOff(m, midi, b); },
        [&](const MIDIMessage& m) { noteOn(m, midi, b); }, [&] { flush(midi); });
    echoStep(midi, b);
}

void NoteEchoModuleKernel::noteOn(const MIDIMessage& message, MIDIMessageVector& midi,
                                  double beat) {
    const uint8_t channel = message.channel();
    if (thru)
        midi.push_back(
            MIDIMessage{static_cast<uint8_t>(0x90 | channel), message.data1, message.data2});
    // A full pool costs this note its echoes, never a record that still owes note-offs. Its
    // release then finds no record and passes through as played.
    if (count == maxRecords) return;

    EchoRecord& r = records[count++];
    r = EchoRecord{};
    r.thru = thru;
    // With zero repeats the record is complete at once and only waits for its release.
    r.repeatCount = std::clamp(static_cast<int32_t>(repeats), 0, maxRepeats);
    r.echoesComplete = r.repeatCount == 0;
    r.note = message.data1;
    r.startBeat = beat;
    r.lastOnBeat = beat;
    r.channel = channel;
    r.echoNote = message.data1;
    r.echoVelocity = message.data2;
}

void NoteEchoModuleKernel::noteOff(const MIDIMessage& message, MIDIMessageVector& midi,
                                   double beat) {
    // The oldest unreleased record of this key.
    std::size_t found = count;
    for (std::size_t i = 0; i < count; ++i) {
        const EchoRecord& r = records[i];
        if (r.released || r.channel != message.channel() || r.note != message.data1) continue;
        // Among equal start beats the earlier index wins, which is the record created first.
        if (found == count || r.startBeat < records[found].startBeat) found = i;
    }
    // No unreleased record for this key, for example because the pool was full at its note-on, so
    // the release goes out as played.
    if (found == count) {
        midi.push_back(message);
        return;
    }
    EchoRecord& r = records[found];
    r.released = true;
    r.lastOffBeat = beat;
    // Without Thru the played note-on was never sent, so its release is swallowed as well.
    if (r.thru) midi.push_back(releaseFor(r.channel, r.note));
    // A note with no echoes owes nothing more once its release is handled.
    if (r.repeatCount == 0) removeRecord(found);
}

void NoteEchoModuleKernel::echoStep(MIDIMessageVector& midi, double beat) {
    // Read every sample, so a record that is still sending follows a change of Repeats.
    const auto repeatsNow = std::clamp(static_cast<int32_t>(repeats), 0, maxRepeats);
    std::size_t i = 0;
    while (i < count) {
        EchoRecord& r = records[i];
        echoNoteOn(r, midi, beat, repeatsNow);
        if (echoNoteOff(r, midi, beat))
            removeRecord(i);
        else
            ++i;
    }
}

void NoteEchoModuleKernel::echoNoteOn(EchoRecord& r, MIDIMessageVector& midi, double beat,
                                      int32_t repeatsNow) {
    if (r.echoesComplete) return;
    // If Repeats drops to or below what was already sent, the count freezes there so that the
    // release count matches.
    if (r.echoesSent >= repeatsNow) {
        r.echoesComplete = true;
        r.repeatCount = r.echoesSent;
        return;
    }
    r.repeatCount = repeatsNow;
    // Example: delayBeats 0.5 and a note-on at beat 4.0 put echo 1 at 4.5 and echo 2 at 5.0.
    if (beat < r.lastOnBeat + delayBeats) return;
    r.echoNote = clampedByte(r.echoNote + pitchRamp, 0.0, 127.0);
    r.echoVelocity = clampedByte(r.echoVelocity + velocityRamp, 1.0, 127.0);
    midi.push_back(MIDIMessage{static_cast<uint8_t>(0x90 | r.channel), r.echoNote, r.echoVelocity});
    // Storing the ramped note lets the later note-off name the exact note that was sent.
    r.echoNotes[static_cast<std::size_t>(r.echoesSent)] = r.echoNote;
    // On a grid from the played note-on, however late this sample came.
    r.lastOnBeat += delayBeats;
    ++r.echoesSent;
    r.echoesComplete = r.repeatCount == r.echoesSent;
}

bool NoteEchoModuleKernel::echoNoteOff(EchoRecord& r, MIDIMessageVector& midi, double beat) {
    if (!r.released) return false;
    // Every echo has been released, so the caller removes the record.
    if (r.releasesSent == r.repeatCount) return true;
    // A release never goes out before its own echo has sounded.
    if (beat < r.lastOffBeat + delayBeats || r.releasesSent >= r.echoesSent) return false;
    midi.push_back(releaseFor(r.channel, r.echoNotes[static_cast<std::size_t>(r.releasesSent)]));
    r.lastOffBeat += delayBeats;
    ++r.releasesSent;
    return r.repeatCount == r.releasesSent;
}

void NoteEchoModuleKernel::flush(MIDIMessageVector& midi) {
    // Echoes that sound are released; the played notes end with their own keys.
    for (std::size_t i = 0; i < count; ++i) {
        const EchoRecord& r = records[i];
        // Only echoes between releasesSent and echoesSent are still sounding.
        for (int32_t e = r.releasesSent; e < r.echoesSent; ++e)
            midi.push_back(releaseFor(r.channel, r.echoNotes[static_cast<std::size_t>(e)]));
    }
    // lastBeat is reset so the next sample is not taken for a jump back.
    count = 0;
    lastBeat = noBeat;
}

void NoteEchoModuleKernel::removeRecord(std::size_t index) {
    // Shifting instead of swapping keeps creation order, which decides the send order within a
    // sample.
    for (std::size_t i = index + 1; i < count; ++i) records[i - 1] = records[i];
    --count;
}

std::unique_ptr<ModuleAdapter> makeNoteEchoModuleAdapter() {
    return makeModuleAdapterFor<NoteEchoModuleKernel>();
}

} // namespace vemo
