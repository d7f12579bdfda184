#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/kernels/midi/NoteLengthModuleParameters.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace vemo {

/// Gives every note a fixed length, free in seconds or synchronised to the tempo, whatever its
/// key does. Each scheduled note-off carries its due beat and goes out when the beat position
/// reaches it.
class NoteLengthModuleKernel : public ModuleKernelPolymorphic<NoteLengthModuleKernel> {
public:
    using Parameter = NoteLengthModuleParameter;
    using TriggerItem = NoteLengthModuleParameterTriggerItem;

    NoteLengthModuleKernel();

    void reset() override;
    bool needsNoteFlush() const override { return true; }

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat) {
        run(beginProcess<N>(voices), midi, beat);
    }

    // Bound parameter variables.
    int32_t trigger = 0;   ///< a TriggerItem
    int32_t syncIndex = 5; ///< "Free", "1/128" ... "1/1"
    double length = 0.25;  ///< seconds, with "Free"
    double offset = 1.0;   ///< multiplier of the note value

    double lengthBeats = 0.5;

private:
    struct PendingRelease {
        MIDIMessage message;
        double due; ///< beats
    };

    void run(uint64_t changed, MIDIMessageVector& midi, double beat);
    void noteOn(const MIDIMessage& message, MIDIMessageVector& midi, double beat);
    void release(const MIDIMessage& message, MIDIMessageVector& midi, double beat);
    void sendDue(MIDIMessageVector& midi, double beat);
    void flush(MIDIMessageVector& midi);

    static constexpr double noBeat = std::numeric_limits<double>::lowest();

    bool lengthKnown = false; ///< lengthBeats was computed for the present settings
    double lastBeat = noBeat;
    MIDIMessageVector input;
    MIDIMessageVector held;              ///< note-ons of the keys down, in arrival order
    std::vector<PendingRelease> pending; ///< in scheduling order
};

} // namespace vemo
