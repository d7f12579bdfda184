/*
 * Builds the instrument in the constructor: lanes are inserted and routed inside one kernel.edit
 * call, then each kernel is wrapped in a ModuleAdapter kept in adapters and appended to lane 0.
 * The destructor empties the unit's lanes while the adapters, and the kernels they own, still
 * exist.
 */
#include "tests/support/InstrumentGraph.h"

#include "core/kernels/audio/AmpEnvelopeModuleKernel.h"
#include "core/kernels/audio/VAOscillatorModuleKernel.h"
#include "tests/support/ParameterValues.h"

#include <cmath>

namespace vemo::test {

InstrumentGraph::InstrumentGraph(ObjCAudioUnit& unit, bool midiThrough) : unit(unit) {
    DSPKernel& kernel = *unit.kernel();
    const LaneRouting external0{LaneRoutingType::external, 0};
    kernel.edit([&](DSPKernel& k) {
        k.insertLane(ModuleLaneType::instrument, 0);
        k.setLaneInput(0, external0);
        k.setLaneOutput(0, external0);
        if (midiThrough) {
            k.insertLane(ModuleLaneType::midi, 1);
            k.setLaneInput(1, external0);
            k.setLaneOutput(1, external0);
        }
    });
    ModuleKernel& oscillator = append(std::make_unique<VAOscillatorModuleKernel>(), 0);
    setValue(oscillator, VAOscillatorModuleParameter::waveform,
             static_cast<double>(VAOscillatorModuleParameterWaveformItem::sine));
    setValue(oscillator, VAOscillatorModuleParameter::level, 1.0);
    append(std::make_unique<AmpEnvelopeModuleKernel>(), 0);
}

InstrumentGraph::~InstrumentGraph() {
    // The destructor body runs before the adapters member is destroyed, so the graph stops
    // pointing at kernels before they go.
    unit.kernel()->removeAllLanes();
}

ModuleKernel& InstrumentGraph::append(std::unique_ptr<ModuleKernel> owned, std::size_t lane) {
    // Addresses put the adapter's index plus one in the upper 32 bits: the first is 1 << 32, the
    // second 2 << 32, so none is zero.
    owned->moduleAddress = static_cast<uint64_t>(adapters.size() + 1) << 32;
    adapters.push_back(std::make_unique<ModuleAdapter>(std::move(owned)));
    ModuleKernel& kernel = *adapters.back()->kernel();
    unit.kernel()->appendModule(&kernel, lane);
    return kernel;
}

double InstrumentGraph::noteFrequency(int note) {
    // Note 69 gives 440 Hz, note 81 gives 880 Hz and note 57 gives 220 Hz.
    return 440.0 * std::exp2((note - 69) / 12.0);
}

} // namespace vemo::test
