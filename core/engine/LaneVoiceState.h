#pragma once

#include "core/engine/MIDIMessage.h"
#include "core/engine/ModuleLaneType.h"
#include "core/engine/PolyphonySettings.h"

#include <array>
#include <cstdint>
#include <vector>

namespace vemo {

/// A note start or release of the current sample in an Instrument lane.
struct VoiceEvent {
    uint64_t voice = 0;
    bool on = false;      ///< note start (true) or release
    bool wasIdle = false; ///< a start on a voice whose gate was off

    friend bool operator==(const VoiceEvent&, const VoiceEvent&) = default;
};

/// A lane's voice picture, read and written in place by every kernel of the lane each sample:
/// per-voice audio, note, gate, velocity and pitch, and the sample's voice events. In Instrument
/// lanes it also allocates voices to incoming notes. Only the first `voiceCount` voices are used.
class LaneVoiceState {
public:
    static constexpr uint8_t noNote = 255;
    static constexpr uint8_t noHeldRelease = 255;
    static constexpr double defaultNotePitch = 220.0;
    /// The most voice events one sample records: every note-on of the lane's MIDI vector starts
    /// a voice, and each voice started or already sounding is released at most once, so twice a
    /// full vector and the eight voices. Reserved ahead, a MIDI flood never grows the list on the
    /// render thread.
    static constexpr std::size_t voiceEventReserve = 2 * midiVectorReserve + 8;

    explicit LaneVoiceState(ModuleLaneType type = ModuleLaneType::audio);

    /// Audio, velocities, gates and allocation back to rest; note pitches to 220 Hz.
    void reset();
    /// Forgets which voice holds which note and in what order; gates, velocities and audio stay.
    void resetAllocation();
    /// Start of a sample: takes the lane's input frame and the notes of the lane MIDI vector.
    void processMIDI(const MIDIMessageVector& messages, double inputLeft, double inputRight);
    /// The voice a new note takes under the same-note and priority rules.
    uint64_t chooseVoice(uint8_t note) const;

    ModuleLaneType laneType;
    int64_t voiceCount = 1;
    PolyphonySameNoteRule sameNoteRule = PolyphonySameNoteRule::reuse;
    PolyphonyPriorityRule priorityRule = PolyphonyPriorityRule::newest;
    std::array<double, 8> left{};
    std::array<double, 8> right{};
    std::array<uint8_t, 8> note{};
    std::array<double, 8> velocity{};      ///< raw MIDI velocity 0...127
    std::array<double, 8> gate{};          ///< 1 while the note is on (or held by the pedal)
    std::array<uint8_t, 8> heldRelease{};  ///< note-off velocity held back by the pedal
    std::array<uint32_t, 8> noteOnOrder{}; ///< noteOnCounter at the voice's last start
    std::array<double, 8> pitch{};         ///< working pitch in Hz; pitch modules rewrite it
    std::array<double, 8> aftertouch{};    ///< polyphonic key pressure / 127
    std::vector<VoiceEvent> voiceEvents;
    std::array<double, 8> notePitch{}; ///< pitch of the voice's note in Hz
    uint64_t lastVoice = 0;            ///< voice of the latest note start
    int32_t noteOnCounter = 1;
    bool sustainDown = false;
    bool anyGate = false;
    bool startedFromSilence = false; ///< a note started this sample while no voice was gated

private:
    void release(uint64_t voice, double releaseVelocity);
    void updateAnyGate();
};

} // namespace vemo
