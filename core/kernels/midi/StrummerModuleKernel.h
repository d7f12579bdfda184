#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/engine/SPSCRing.h"
#include "core/kernels/midi/StrummerModuleParameters.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vemo {

/// Plays the notes of each incoming chord one interval apart, sorted up or down by the strum
/// step, successive chords walking through one to four steps. Each note sounds until its own
/// note-off.
class StrummerModuleKernel : public ModuleKernelPolymorphic<StrummerModuleKernel> {
public:
    using Parameter = StrummerModuleParameter;
    using Direction = StrummerModuleParameterStepDirectionItem;

    StrummerModuleKernel();

    void reset() override;
    bool needsNoteFlush() const override { return true; }
    /// Any identifier: the step of a strum that began since the last pull, or null.
    const void* pullMetadata(uint64_t id) override;

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat) {
        run(beginProcess<N>(voices), midi, beat);
    }

    // Bound parameter variables.
    int32_t stepsIndex = 1;                            ///< "1" ... "4" steps
    std::array<int32_t, 4> stepDirections{0, 1, 0, 1}; ///< Step 1 ... Step 4
    int32_t syncIndex = 5;                             ///< "Free", "1/128" ... "1/1"
    double time = 0.25;                                ///< seconds, with "Free"
    double offset = 1.0;                               ///< multiplier of the note value

    double interval = 0.5; ///< beats between successive notes of a strum

private:
    struct Scheduled {
        MIDIMessage on;
        double start; ///< beats
    };

    void run(uint64_t changed, MIDIMessageVector& midi, double beat);
    void updateInterval();
    void noteOff(const MIDIMessage& message, MIDIMessageVector& midi);
    void schedule(double beat);
    void emitDue(MIDIMessageVector& midi, double beat);
    void flush(MIDIMessageVector& midi);

    MIDIMessageVector input;
    MIDIMessageVector newNotes;
    std::vector<Scheduled> scheduled; ///< in scheduling order
    MIDIMessageVector sounding;
    double strumStart = 0.0;
    int32_t strumNoteCounter = 0;
    int32_t currentStep = -1;
    /// Carries the latest strum step to the editor; only the newest value is kept.
    SPSCRing<int64_t> stepRing;
    StrummerModuleData snapshot;
};

} // namespace vemo
