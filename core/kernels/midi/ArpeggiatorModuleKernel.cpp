/*
 * Turns held notes into a stepped pattern. run sends each sample's input to noteOn and noteOff,
 * which keep held sorted by pitch and keep currentIndex on the same note. stepGenerator then plays
 * the grid: at each step boundary startStep sends the current note (or every held note in chord
 * mode). At the gate end releaseStep sends its release and advance moves currentIndex and
 * currentOctave by the mode's rule. flush and the disabled path end whatever sounds and clear the
 * pattern through reset.
 */
#include "core/kernels/midi/ArpeggiatorModuleKernel.h"

#include "core/engine/ModuleFactories.h"
#include "core/kernels/midi/BeatGrid.h"

#include <cmath>

namespace vemo {

ArpeggiatorModuleKernel::ArpeggiatorModuleKernel()
    : ModuleKernelPolymorphic(static_cast<std::size_t>(Parameter::count), false) {
    parameter(Parameter::on).bindBool(enabled);
    parameter(Parameter::mode).bindInt(mode, 7);
    parameter(Parameter::sync).bindInt(syncIndex, 7);
    parameter(Parameter::offset).bind(offset, ParameterScalingCurve::logarithmic, true, 0.5, 2.0);
    parameter(Parameter::octaveRange).bindInt(octaveRangeIndex, 3);
    // The range starts at the single-precision 0.01 the model stores.
    parameter(Parameter::gate)
        .bind(gate, ParameterScalingCurve::linear, false, static_cast<double>(0.01f), 1.0);
    parameter(Parameter::retrig).bindBool(retrig);
    input.reserve(midiVectorReserve);
    held.reserve(heldNoteReserve);
    seedRandomState(random);
}

void ArpeggiatorModuleKernel::reset() {
    gateOpen = false;
    pendingChordRelease = false;
    currentIndex = -1;
    sounding = false;
    currentOctave = 0;
    directionPhase = 0;
    held.clear();
}

void ArpeggiatorModuleKernel::run(uint64_t changed, MIDIMessageVector& midi, double beat) {
    // A step is 2^(2 - syncIndex) beats divided by offset: syncIndex 0 gives 4 beats, 2 gives 1
    // beat, 7 gives 1/32 beat, and syncIndex 2 with offset 2 gives half a beat.
    if (changed & (bit(Parameter::sync) | bit(Parameter::offset)))
        stepLength = std::ldexp(1.0, 2 - syncIndex) / offset;
    if (changed & bit(Parameter::octaveRange)) octaveCount = octaveRangeIndex + 1;
    if (changed & bit(Parameter::mode)) {
        // A chord still sounding from chord mode is released whole at its gate end, however
        // many mode changes come before it.
        pendingChordRelease = (chordMode || pendingChordRelease) && sounding;
        chordMode = mode == static_cast<int32_t>(ModeItem::chord);
    }

    // takeInput is never reached, so the lane's messages stay in midi and pass through after
    // flush's releases.
    if (!enabled) {
        flush(midi);
        return;
    }

    const double b = finiteBeat(beat);
    takeInput(midi, input);
    routeNotes(
        input, midi, [&](const MIDIMessage& m) { noteOff(m, midi); },
        [&](const MIDIMessage& m) { noteOn(m, b); }, [&] { flush(midi); });
    // With retrig the grid counts from retriggerAnchor, so a pattern started from no held notes
    // sees phase 0 and plays its first step in that same sample.
    stepGenerator(midi, retrig ? b - retriggerAnchor : b);
}

// An equal note goes before its existing copies, so duplicates are kept. Shifting currentIndex
// keeps it on the same note: held [60, 67] at index 1, a new 64 lands at 1 and the index becomes
// 2, still 67.
void ArpeggiatorModuleKernel::noteOn(const MIDIMessage& message, double beat) {
    if (retrig && held.empty()) retriggerAnchor = beat;
    // After every lower note, before any equal or higher one.
    auto position = static_cast<int32_t>(held.size());
    while (position > 0 && held[static_cast<std::size_t>(position - 1)].on.data1 >= message.data1)
        --position;
    held.insert(held.begin() + position,
                HeldNote{message, releaseFor(message.status, message.data1)});
    if (currentIndex >= position) ++currentIndex;
}

// Removes the first held note with the note-off's channel and note number; a note-off matching
// none passes through. A release is sent only while sounding, for the current note or, in a chord,
// for any note.
void ArpeggiatorModuleKernel::noteOff(const MIDIMessage& message, MIDIMessageVector& midi) {
    int32_t found = -1;
    for (std::size_t i = 0; i < held.size(); ++i) {
        const MIDIMessage& r = held[i].release;
        if (r.channel() == message.channel() && r.data1 == message.data1) {
            found = static_cast<int32_t>(i);
            break;
        }
    }
    if (found < 0) {
        midi.push_back(message);
        return;
    }
    const bool chordSounds = chordMode || pendingChordRelease;
    if (sounding && (found == currentIndex || chordSounds)) {
        appendTransposed(midi, message);
        sounding = chordSounds; // the other chord notes keep sounding
    }
    held.erase(held.begin() + found);
    // Removing a note at or below the current one moves the index down: held [60, 64, 67] at index
    // 2, releasing 64 leaves index 1, still 67. Index 0 stays at 0.
    if (held.empty()) {
        sounding = false;
        currentIndex = -1;
    } else if (currentIndex >= 1 && currentIndex >= found) {
        --currentIndex;
    }
}

void ArpeggiatorModuleKernel::flush(MIDIMessageVector& midi) {
    if (held.empty()) return;
    if (chordMode || pendingChordRelease) {
        for (const HeldNote& h : held) appendTransposed(midi, h.release);
    } else if (validIndex(currentIndex)) {
        appendTransposed(midi, held[static_cast<std::size_t>(currentIndex)].release);
    }
    reset();
}

void ArpeggiatorModuleKernel::appendTransposed(MIDIMessageVector& midi, MIDIMessage message) const {
    const int note = message.data1 + 12 * currentOctave;
    if (note < 0 || note > 127) return;
    message.data1 = static_cast<uint8_t>(note);
    midi.push_back(message);
}

// Phase is the beat's place inside the step, brought into [0, stepLength) for negative beats too.
// A new pattern picks its start but waits for a boundary: with stepLength 0.5 and a note pressed
// at beat 0.3, the first step starts at 0.5.
void ArpeggiatorModuleKernel::stepGenerator(MIDIMessageVector& midi, double beat) {
    if (held.empty()) {
        currentIndex = -1;
        return;
    }
    double phase = std::fmod(beat, stepLength);
    if (phase < 0.0) phase += stepLength;

    if (currentIndex == -1) {
        choosePosition();
        gateOpen = false;
    } else if (gateOpen) {
        // With stepLength 1 and gate 0.9, the gate ends at the first sample whose phase exceeds
        // 0.9 minus beatEpsilon; the pattern advances then, before the next step starts.
        if (phase + beatEpsilon <= stepLength * gate) return; // the gate is still running
        if (sounding) releaseStep(midi, currentIndex);
        advance();
        gateOpen = false;
        sounding = false;
    }
    if (phase > beatEpsilon) return;
    startStep(midi);
}

void ArpeggiatorModuleKernel::releaseStep(MIDIMessageVector& midi, int32_t index) {
    if (chordMode || pendingChordRelease) {
        for (const HeldNote& h : held) appendTransposed(midi, h.release);
        pendingChordRelease = false;
    } else if (validIndex(index)) {
        appendTransposed(midi, held[static_cast<std::size_t>(index)].release);
    }
}

void ArpeggiatorModuleKernel::startStep(MIDIMessageVector& midi) {
    if (chordMode) {
        for (const HeldNote& h : held) appendTransposed(midi, h.on);
    } else if (validIndex(currentIndex)) {
        appendTransposed(midi, held[static_cast<std::size_t>(currentIndex)].on);
    }
    // A step whose note is out of range still takes its time.
    gateOpen = true;
    sounding = true;
}

// Also true when currentOctave lies beyond the range, as after the octave range shrinks, so the
// patterns turn or wrap instead of climbing further.
bool ArpeggiatorModuleKernel::atTop() const {
    return currentOctave >= octaveCount ||
           (currentIndex == lastIndex() && currentOctave == octaveCount - 1);
}

bool ArpeggiatorModuleKernel::atBottom() const {
    return currentIndex == 0 && currentOctave == 0;
}

// Climbs one note, wrapping into the next octave, and stays on the last note of the top octave.
// With two notes and two octaves: (0,0) (1,0) (0,1) (1,1) (1,1).
void ArpeggiatorModuleKernel::stepUp() {
    if (++currentIndex <= lastIndex()) return;
    currentIndex = 0;
    if (++currentOctave <= octaveCount - 1) return;
    currentOctave = octaveCount - 1;
    currentIndex = lastIndex();
}

void ArpeggiatorModuleKernel::stepDown() {
    if (--currentIndex >= 0) return;
    currentIndex = lastIndex();
    if (--currentOctave >= 0) return;
    currentIndex = 0;
    currentOctave = 0;
}

void ArpeggiatorModuleKernel::moveTo(int32_t index, int32_t octave) {
    currentIndex = index;
    currentOctave = octave;
}

// Up modes start at the lowest note of octave 0, and down modes at the highest note of the top
// octave. The and-modes start in a turn phase, so their first advance leaves that end without
// repeating it.
void ArpeggiatorModuleKernel::choosePosition() {
    const int32_t top = octaveCount - 1;
    switch (static_cast<ModeItem>(mode)) {
    case ModeItem::up:
    case ModeItem::upDown:
        moveTo(0, 0);
        directionPhase = 0;
        break;
    case ModeItem::down:
    case ModeItem::downUp:
        moveTo(lastIndex(), top);
        directionPhase = 1;
        break;
    case ModeItem::upAndDown:
        moveTo(0, 0);
        directionPhase = 3;
        break;
    case ModeItem::downAndUp:
        moveTo(lastIndex(), top);
        directionPhase = 2;
        break;
    case ModeItem::random:
        advance();
        break;
    case ModeItem::chord:
    default:
        moveTo(0, 0);
        break;
    }
}

void ArpeggiatorModuleKernel::pingPong() {
    if (directionPhase == 0 || directionPhase == 2) {
        if (atTop()) {
            stepDown();
            directionPhase = 1;
        } else {
            stepUp();
            directionPhase = 0;
        }
    } else {
        if (atBottom()) {
            stepUp();
            directionPhase = 0;
        } else {
            stepDown();
            directionPhase = 1;
        }
    }
}

void ArpeggiatorModuleKernel::advance() {
    switch (static_cast<ModeItem>(mode)) {
    case ModeItem::up:
        if (atTop())
            moveTo(0, 0);
        else
            stepUp();
        break;
    case ModeItem::down:
        if (atBottom())
            moveTo(lastIndex(), octaveCount - 1);
        else
            stepDown();
        break;
    // With held C, E, G in one octave, the up-down modes play C E G E C E ..., and the and-modes
    // play C E G G E C C E ...
    case ModeItem::upDown:
    case ModeItem::downUp:
        pingPong();
        break;
    case ModeItem::upAndDown:
    case ModeItem::downAndUp:
        // Phases 0 and 1 run up and down; at either end the turn takes one step of its own
        // (phases 2 and 3), so the end notes play twice.
        if (directionPhase == 0 && atTop())
            directionPhase = 2;
        else if (directionPhase == 1 && atBottom())
            directionPhase = 3;
        else if (directionPhase == 0)
            stepUp();
        else if (directionPhase == 1)
            stepDown();
        else
            pingPong();
        break;
    case ModeItem::random: {
        const auto length = static_cast<double>(held.size());
        currentIndex = static_cast<int32_t>(std::floor(nextUniform(random) * length));
        currentOctave = static_cast<int32_t>(std::floor(nextUniform(random) * octaveCount));
        break;
    }
    // The chord repeats through the octaves and back to 0: with three octaves, 0 1 2 0.
    case ModeItem::chord:
    default:
        currentIndex = 0;
        currentOctave = currentOctave + 1 > octaveCount - 1 ? 0 : currentOctave + 1;
        break;
    }
}

std::unique_ptr<ModuleAdapter> makeArpeggiatorModuleAdapter() {
    return makeModuleAdapterFor<ArpeggiatorModuleKernel>();
}

} // namespace vemo
