#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/kernels/midi/NoteEchoModuleParameters.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace vemo {

/// Repeats every incoming note a number of times, one delay apart: echo k starts k delays after
/// the note started and ends k delays after it ended. Each echo may be transposed and change
/// velocity by a fixed step from the one before.
///
/// Echo records live in a fixed pool: notes never allocate on the render thread. When the pool
/// is full a new note gets no echoes (it still passes through with Thru), and no record that
/// owes note-offs is ever given up.
class NoteEchoModuleKernel : public ModuleKernelPolymorphic<NoteEchoModuleKernel> {
public:
    using Parameter = NoteEchoModuleParameter;
    static constexpr std::size_t maxRecords = 32;
    static constexpr int32_t maxRepeats = 32;

    NoteEchoModuleKernel();

    void reset() override;
    bool needsNoteFlush() const override { return true; }

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat) {
        run(beginProcess<N>(voices), midi, beat);
    }

    /// Notes whose echoes are still running (or still held).
    std::size_t recordCount() const { return count; }

    // Bound parameter variables.
    bool thru = true;
    int32_t syncIndex = 5;     ///< "Free", "1/128" ... "1/1"
    double delay = 0.25;       ///< seconds, with "Free"
    double offset = 1.0;       ///< multiplier of the note value
    double repeats = 3.0;      ///< whole number 0 ... 32
    double pitchRamp = 0.0;    ///< semitones from one echo to the next
    double velocityRamp = 0.0; ///< velocity step from one echo to the next

    double delayBeats = 0.5;

private:
    /// One played note and the echoes it owes.
    struct EchoRecord {
        bool thru = false;
        int32_t repeatCount = 0; ///< echoes this note will play; follows Repeats until complete
        bool echoesComplete = false;
        uint8_t note = 0;
        double startBeat = 0.0;
        int32_t echoesSent = 0;
        double lastOnBeat = 0.0;
        uint8_t channel = 0;
        uint8_t echoNote = 0;
        uint8_t echoVelocity = 0;
        bool released = false;
        int32_t releasesSent = 0;
        double lastOffBeat = 0.0;
        std::array<uint8_t, maxRepeats> echoNotes{}; ///< for each echo's later note-off
    };

    void run(uint64_t changed, MIDIMessageVector& midi, double beat);
    void updateDelay();
    void noteOn(const MIDIMessage& message, MIDIMessageVector& midi, double beat);
    void noteOff(const MIDIMessage& message, MIDIMessageVector& midi, double beat);
    void echoStep(MIDIMessageVector& midi, double beat);
    void echoNoteOn(EchoRecord& r, MIDIMessageVector& midi, double beat, int32_t repeatsNow);
    /// True when the record has sent all it owes.
    bool echoNoteOff(EchoRecord& r, MIDIMessageVector& midi, double beat);
    void flush(MIDIMessageVector& midi);
    void removeRecord(std::size_t index);

    static constexpr double noBeat = std::numeric_limits<double>::lowest();

    double lastBeat = noBeat;
    MIDIMessageVector input;
    /// Live records in creation order; echoes due in one sample go out in that order.
    std::array<EchoRecord, maxRecords> records{};
    std::size_t count = 0;
};

} // namespace vemo
