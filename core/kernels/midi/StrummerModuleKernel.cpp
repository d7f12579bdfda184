/*
 * Strums chords block by block. run hands releases to noteOff and collects note-ons in newNotes.
 * schedule sorts the new notes and gives each a start one interval after the one before it.
 * emitDue then sends every note whose start the beat has passed. scheduled holds waiting notes and
 * sounding holds sent ones, so the next strum step begins only when both are empty. Turning the
 * module off or a flush releases every sounding note and resets, and the editor reads the latest
 * step through stepRing and pullMetadata.
 */
#include "core/kernels/midi/StrummerModuleKernel.h"

#include "core/engine/ModuleFactories.h"
#include "core/kernels/midi/BeatGrid.h"

#include <algorithm>

namespace vemo {

StrummerModuleKernel::StrummerModuleKernel()
    : ModuleKernelPolymorphic(static_cast<std::size_t>(Parameter::count), false) {
    parameter(Parameter::on).bindBool(enabled);
    parameter(Parameter::steps).bindInt(stepsIndex, 3);
    parameter(Parameter::step1).bindInt(stepDirections[0], 1);
    parameter(Parameter::step2).bindInt(stepDirections[1], 1);
    parameter(Parameter::step3).bindInt(stepDirections[2], 1);
    parameter(Parameter::step4).bindInt(stepDirections[3], 1);
    parameter(Parameter::sync).bindInt(syncIndex, 8);
    parameter(Parameter::time).bind(time, ParameterScalingCurve::cubeRoot, false, 0.0, 10.0);
    parameter(Parameter::offset).bind(offset, ParameterScalingCurve::logarithmic, false, 0.5, 2.0);
    updateInterval();
    input.reserve(midiVectorReserve);
    newNotes.reserve(midiVectorReserve);
    scheduled.reserve(heldNoteReserve);
    sounding.reserve(heldNoteReserve);
    // Runs last, so the editor's first pull finds -1, meaning no step is lit.
    reset();
}

void StrummerModuleKernel::reset() {
    scheduled.clear();
    sounding.clear();
    newNotes.clear();
    // With -1 the first strum after a reset lands on step 0.
    currentStep = -1;
    stepRing.reset();
    stepRing.push(-1);
}

const void* StrummerModuleKernel::pullMetadata(uint64_t) {
    // An empty pop means no strum began since the last pull, so null is returned. Otherwise the
    // kernel's own snapshot is returned, and the next pull overwrites it.
    const std::optional<int64_t> step = stepRing.pop();
    if (!step) return nullptr;
    snapshot.currentStep = *step;
    return &snapshot;
}

void StrummerModuleKernel::updateInterval() {
    // Sync index 0 is "Free": Time in seconds is converted at the last tempo. Higher indices are
    // note values scaled by Offset.
    interval = syncIndex >= 1 ? syncedBeats(syncIndex, offset) : secondsToBeats(time, lastTempo);
}

void StrummerModuleKernel::run(uint64_t changed, MIDIMessageVector& midi, double beat) {
    // A new interval applies only to notes scheduled afterwards; waiting notes keep their start
    // beats.
    if (tempoChanged(*this) ||
        (changed & (bit(Parameter::sync) | bit(Parameter::time) | bit(Parameter::offset))))
        updateInterval();

    if (!enabled) {
        flush(midi);
        return;
    }

    takeInput(midi, input);
    routeNotes(
        input, midi, [&](const MIDIMessage& m) { noteOff(m, midi); },
        [&](const MIDIMessage& m) { newNotes.push_back(m); }, [&] { flush(midi); });
    if (!newNotes.empty()) schedule(beat);
    emitDue(midi, beat);
}

void StrummerModuleKernel::noteOff(const MIDIMessage& message, MIDIMessageVector& midi) {
    const auto sameKey = [&](const MIDIMessage& on) {
        return on.channel() == message.channel() && on.data1 == message.data1;
    };
    // A note released before its turn never sounds, and its release is not passed on.
    const auto waiting = std::find_if(scheduled.begin(), scheduled.end(),
                                      [&](const Scheduled& s) { return sameKey(s.on); });
    if (waiting != scheduled.end()) {
        scheduled.erase(waiting);
        return;
    }
    midi.push_back(message);
    const auto on = std::find_if(sounding.begin(), sounding.end(), sameKey);
    if (on != sounding.end()) sounding.erase(on);
}

void StrummerModuleKernel::schedule(double beat) {
    // Notes that arrive while earlier ones still wait or sound join the current strum. The counter
    // carries on, so they follow its spacing.
    if (scheduled.empty() && sounding.empty()) {
        // Wraps after step stepsIndex. With stepsIndex 1 the steps run -1, 0, 1, 0, 1.
        currentStep = currentStep < stepsIndex ? currentStep + 1 : 0;
        strumStart = beat;
        strumNoteCounter = 0;
        // The editor only needs the newest step.
        stepRing.reset();
        stepRing.push(currentStep);
    }
    // Stable insertion sort: in place, and equal notes keep their arrival order.
    const bool down = stepDirections[static_cast<std::size_t>(std::clamp(currentStep, 0, 3))] ==
                      static_cast<int32_t>(Direction::down);
    // A down step puts the highest note first: 60, 64, 67 become 67, 64, 60.
    for (std::size_t i = 1; i < newNotes.size(); ++i) {
        const MIDIMessage m = newNotes[i];
        std::size_t j = i;
        while (j > 0 &&
               (down ? newNotes[j - 1].data1 < m.data1 : newNotes[j - 1].data1 > m.data1)) {
            newNotes[j] = newNotes[j - 1];
            --j;
        }
        newNotes[j] = m;
    }
    for (const MIDIMessage& m : newNotes) {
        // With interval 0.5 and strumStart 4, three notes start at beats 4, 4.5 and 5.
        scheduled.push_back(Scheduled{m, strumNoteCounter * interval + strumStart});
        ++strumNoteCounter;
    }
    newNotes.clear();
}

void StrummerModuleKernel::emitDue(MIDIMessageVector& midi, double beat) {
    // Scheduled times stay as they are when the host loops back: a note waits until the beat
    // position passes its time again.
    auto kept = scheduled.begin();
    for (auto it = scheduled.begin(); it != scheduled.end(); ++it) {
        // The comparison is strict, so a note due exactly at this beat waits for a later call.
        if (it->start < beat) {
            midi.push_back(it->on);
            sounding.push_back(it->on);
        } else {
            *kept++ = *it;
        }
    }
    scheduled.erase(kept, scheduled.end());
}

void StrummerModuleKernel::flush(MIDIMessageVector& midi) {
    // Only sent notes get a release. Waiting notes are dropped by reset without ever sounding.
    for (const MIDIMessage& on : sounding) midi.push_back(releaseFor(on.status, on.data1));
    reset();
}

std::unique_ptr<ModuleAdapter> makeStrummerModuleAdapter() {
    return makeModuleAdapterFor<StrummerModuleKernel>();
}

} // namespace vemo
