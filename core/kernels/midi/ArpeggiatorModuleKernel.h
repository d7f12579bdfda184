#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/engine/RandomState.h"
#include "core/kernels/midi/ArpeggiatorModuleParameters.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vemo {

/// Turns the notes held at its input into single notes (or repeated chords) on a tempo grid.
/// Consumes the lane's note messages and writes its own; everything else passes through.
class ArpeggiatorModuleKernel : public ModuleKernelPolymorphic<ArpeggiatorModuleKernel> {
public:
    using Parameter = ArpeggiatorModuleParameter;
    using ModeItem = ArpeggiatorModuleParameterModeItem;

    ArpeggiatorModuleKernel();

    void reset() override;
    bool needsNoteFlush() const override { return true; }

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat) {
        run(beginProcess<N>(voices), midi, beat);
    }

    // Bound parameter variables.
    int32_t mode = 0;
    int32_t syncIndex = 2;        ///< "1/1" ... "1/128"
    double offset = 1.0;          ///< step-rate multiplier 0.5 ... 2
    int32_t octaveRangeIndex = 0; ///< "1" ... "4" octaves
    double gate = 0.9;            ///< note length as a fraction of the step
    bool retrig = false;

    double stepLength = 1.0; ///< beats
    int32_t octaveCount = 1;

private:
    struct HeldNote {
        MIDIMessage on;      ///< as received
        MIDIMessage release; ///< our note-off for it: its channel, velocity 64
    };

    void run(uint64_t changed, MIDIMessageVector& midi, double beat);
    void noteOn(const MIDIMessage& message, double beat);
    void noteOff(const MIDIMessage& message, MIDIMessageVector& midi);
    void flush(MIDIMessageVector& midi);
    void stepGenerator(MIDIMessageVector& midi, double beat);
    void releaseStep(MIDIMessageVector& midi, int32_t index);
    void startStep(MIDIMessageVector& midi);
    /// Appends a message for a held note shifted by the current octave, unless it leaves the
    /// MIDI note range.
    void appendTransposed(MIDIMessageVector& midi, MIDIMessage message) const;

    void moveTo(int32_t index, int32_t octave);
    void choosePosition();
    void advance();
    /// Up-Down turns: phases 0 and 2 climb until the top, 1 and 3 descend until the bottom.
    void pingPong();
    bool atTop() const;
    bool atBottom() const;
    void stepUp();
    void stepDown();
    int32_t lastIndex() const { return static_cast<int32_t>(held.size()) - 1; }
    bool validIndex(int32_t i) const { return i >= 0 && i <= lastIndex(); }

    bool gateOpen = false;
    int32_t currentIndex = -1; ///< held note the pattern is on; -1 before the first step
    bool sounding = false;     ///< the current step's note (or chord) is on
    int32_t currentOctave = 0;
    int32_t directionPhase = 0; ///< where the ping-pong modes are in their cycle (0 ... 3)
    bool chordMode = false;
    bool pendingChordRelease = false; ///< left chord mode while a chord sounds
    double retriggerAnchor = 0.0;     ///< beats
    MIDIMessageVector input;
    std::vector<HeldNote> held; ///< sorted by ascending note number
    RandomState random{};
};

} // namespace vemo
