/*
 * Holds one lane's per-voice state and, in Instrument lanes, turns each sample's MIDI vector into
 * voice starts, releases, pitches and aftertouch. processMIDI runs at the start of every sample:
 * it takes the input frame (Audio lanes) or clears the voices' audio and events, walks the
 * messages in order, and finally copies each note pitch into the working pitch. chooseVoice places
 * each note-on, while release and updateAnyGate keep gate, heldRelease and anyGate in step. The
 * pedal state persists across samples, so pedal-held releases wait in heldRelease until it lifts.
 */
#include "core/engine/LaneVoiceState.h"

#include <cmath>

namespace vemo {

LaneVoiceState::LaneVoiceState(ModuleLaneType type) : laneType(type) {
    voiceEvents.reserve(voiceEventReserve);
    // Pitch is refilled from the note pitch every sample; start it defined all the same.
    pitch.fill(defaultNotePitch);
    reset();
}

void LaneVoiceState::reset() {
    left.fill(0.0);
    right.fill(0.0);
    velocity.fill(0.0);
    gate.fill(0.0);
    aftertouch.fill(0.0);
    heldRelease.fill(noHeldRelease);
    notePitch.fill(defaultNotePitch);
    sustainDown = false;
    anyGate = false;
    resetAllocation();
}

void LaneVoiceState::resetAllocation() {
    lastVoice = 0;
    noteOnCounter = 1;
    // A cleared order of 0 sorts below every real start, which gets 2 or more, so an unused voice
    // ranks as the least recent.
    noteOnOrder.fill(0);
    note.fill(noNote);
}

uint64_t LaneVoiceState::chooseVoice(uint8_t n) const {
    // A voiceCount outside 1...8 falls back to one voice, keeping indexes inside the eight-slot
    // arrays.
    const int count = voiceCount >= 1 && voiceCount <= 8 ? static_cast<int>(voiceCount) : 1;
    // note survives a release, so a repeated note returns to its last voice even after its gate
    // has closed.
    if (sameNoteRule == PolyphonySameNoteRule::reuse) {
        for (int k = 0; k < count; ++k)
            if (note[k] == n) return k;
    }

    // Picks the voice whose key is best by `better` among free voices, else among sounding ones;
    // ties keep the lower index.
    auto pick = [&](auto key, auto better) -> uint64_t {
        for (const bool wantFree : {true, false}) {
            int best = -1;
            for (int k = 0; k < count; ++k) {
                if ((gate[k] == 0.0) != wantFree) continue;
                if (best < 0 || better(key(k), key(best))) best = k;
            }
            if (best >= 0) return static_cast<uint64_t>(best);
        }
        return 0;
    };
    auto firstWithoutNote = [&]() -> int {
        for (int k = 0; k < count; ++k)
            if (note[k] == noNote) return k;
        return -1;
    };
    auto order = [&](int k) { return noteOnOrder[k]; };
    auto noteOf = [&](int k) { return static_cast<int>(note[k]); };
    auto less = [](auto a, auto b) { return a < b; };
    auto greater = [](auto a, auto b) { return a > b; };

    // With four gated voices of orders {2,5,3,4}, oldest takes voice 1 (the highest order) and
    // newest takes voice 0.
    switch (priorityRule) {
    case PolyphonyPriorityRule::oldest:
        return pick(order, greater);
    case PolyphonyPriorityRule::lowest: {
        // A voice with no note since the last allocation reset wins first; otherwise the highest
        // note is taken, for example voice 2 of notes {60,64,67}.
        const int k = firstWithoutNote();
        return k >= 0 ? static_cast<uint64_t>(k) : pick(noteOf, greater);
    }
    case PolyphonyPriorityRule::highest: {
        const int k = firstWithoutNote();
        return k >= 0 ? static_cast<uint64_t>(k) : pick(noteOf, less);
    }
    case PolyphonyPriorityRule::newest:
    default:
        return pick(order, less);
    }
}

void LaneVoiceState::release(uint64_t voice, double releaseVelocity) {
    voiceEvents.push_back(VoiceEvent{voice, false, false});
    velocity[voice] = releaseVelocity;
    gate[voice] = 0.0;
    heldRelease[voice] = noHeldRelease;
}

void LaneVoiceState::updateAnyGate() {
    anyGate = false;
    for (int64_t k = 0; k < voiceCount && k < 8; ++k) anyGate = anyGate || gate[k] != 0.0;
}

void LaneVoiceState::processMIDI(const MIDIMessageVector& messages, double inputLeft,
                                 double inputRight) {
    switch (laneType) {
    case ModuleLaneType::audio:
        left[0] = inputLeft;
        right[0] = inputRight;
        // Oscillators and pitch modules on an Audio lane read a defined pitch every sample.
        pitch[0] = notePitch[0];
        return;
    case ModuleLaneType::midi:
        return;
    case ModuleLaneType::instrument:
        break;
    }

    const int64_t count = voiceCount >= 1 && voiceCount <= 8 ? voiceCount : 1;
    for (int64_t k = 0; k < count; ++k) {
        left[k] = 0.0;
        right[k] = 0.0;
    }
    voiceEvents.clear();
    startedFromSilence = false;

    for (const MIDIMessage& m : messages) {
        const uint8_t command = m.command();
        // A note-on with velocity 0 is not taken here and falls through to the release branch
        // below.
        if (command == 0x90 && m.data2 > 0) {
            if (m.data1 > 127) continue;
            startedFromSilence = startedFromSilence || !anyGate;
            anyGate = true;
            const uint64_t v = chooseVoice(m.data1);
            // wasIdle is read before the gate is set.
            voiceEvents.push_back(VoiceEvent{v, true, gate[v] == 0.0});
            lastVoice = v;
            // Equal temperament with note 69 at 440 Hz: note 57 gives 220 Hz and note 81 gives 880
            // Hz.
            notePitch[v] = 440.0 * std::exp2((static_cast<double>(m.data1) - 69.0) / 12.0);
            note[v] = m.data1;
            velocity[v] = m.data2;
            gate[v] = 1.0;
            heldRelease[v] = noHeldRelease;
            noteOnCounter += 1;
            noteOnOrder[v] = static_cast<uint32_t>(noteOnCounter);
        } else if (command == 0x80 || command == 0x90) {
            for (int64_t v = 0; v < count; ++v) {
                // A note-off ends only the first gated voice holding that note.
                if (note[v] != m.data1 || gate[v] == 0.0) continue;
                // While the pedal is down, the gate stays at 1 and the off velocity waits until
                // the pedal lifts.
                if (sustainDown)
                    heldRelease[v] = m.data2;
                else
                    release(static_cast<uint64_t>(v), m.data2);
                break;
            }
            updateAnyGate();
        } else if (command == 0xB0 && m.data1 == 64) {
            if (m.data2 >= 64) {
                sustainDown = true;
            } else {
                sustainDown = false;
                for (int64_t v = 0; v < count; ++v)
                    if (heldRelease[v] != noHeldRelease)
                        release(static_cast<uint64_t>(v), heldRelease[v]);
                updateAnyGate();
            }
        } else if (command == 0xA0) {
            for (int64_t v = 0; v < count; ++v) {
                if (note[v] == m.data1 && gate[v] != 0.0) {
                    // Pressure is scaled to 0...1 and reaches only the first gated voice holding
                    // the key.
                    aftertouch[v] = m.data2 / 127.0;
                    break;
                }
            }
        } else if (command == 0xB0 && (m.data1 == 120 || m.data1 == 123)) {
            // Every gated voice releases at velocity 64 even with the pedal down, and release
            // clears any held release.
            sustainDown = false;
            anyGate = false;
            for (int64_t v = 0; v < count; ++v)
                if (gate[v] != 0.0) release(static_cast<uint64_t>(v), 64.0);
        }
    }

    // Runs after all the messages so pitch modules start each sample from the note pitch.
    for (int64_t k = 0; k < count; ++k) pitch[k] = notePitch[k];
}

} // namespace vemo
