#pragma once

// A small instrument of real kernels for tests that host a whole unit: one Instrument lane with
// a VA Oscillator (sine, full level) into an Amp Envelope at its defaults, so note n sounds as a
// sine of 440 * 2^((n - 69) / 12) Hz at amplitude 1 while held. Optionally a MIDI lane passes
// the host's MIDI on to the unit's MIDI output.

#include "core/engine/ModuleAdapter.h"
#include "core/engine/ObjCAudioUnit.h"

#include <memory>
#include <vector>

namespace vemo::test {

class InstrumentGraph {
public:
    explicit InstrumentGraph(ObjCAudioUnit& unit, bool midiThrough = false);
    /// Takes the kernels out of the unit's graph before they go.
    ~InstrumentGraph();
    InstrumentGraph(const InstrumentGraph&) = delete;
    InstrumentGraph& operator=(const InstrumentGraph&) = delete;

    /// Frequency in hertz of a MIDI note.
    static double noteFrequency(int note);

private:
    ModuleKernel& append(std::unique_ptr<ModuleKernel> kernel, std::size_t lane);

    ObjCAudioUnit& unit;
    std::vector<std::unique_ptr<ModuleAdapter>> adapters;
};

} // namespace vemo::test
