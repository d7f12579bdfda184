#include "tests/support/InstrumentGraph.h"

#include "core/kernels/audio/AmpEnvelopeModuleKernel.h"
#include "core/kernels/audio/VAOscillatorModuleKernel.h"
#include "tests/support/ParameterValues.h"

#include <cmath>
#include <mutex>

namespace vemo::test {

InstrumentGraph::InstrumentGraph(ObjCAudioUnit& unit, bool midiThrough) : unit(unit) {
    DSPKernel& kernel = *unit.kernel();
    const LaneRouting external0{LaneRoutingType::external, 0};
    {
        std::lock_guard guard(kernel.graphLock);
        kernel.insertLane(ModuleLaneType::instrument, 0);
        kernel.setLaneInput(0, external0);
        kernel.setLaneOutput(0, external0);
        if (midiThrough) {
            kernel.insertLane(ModuleLaneType::midi, 1);
            kernel.setLaneInput(1, external0);
            kernel.setLaneOutput(1, external0);
        }
    }
    ModuleKernel& oscillator = append(std::make_unique<VAOscillatorModuleKernel>(), 0);
    setValue(oscillator, VAOscillatorModuleParameter::waveform,
             static_cast<double>(VAOscillatorModuleParameterWaveformItem::sine));
    setValue(oscillator, VAOscillatorModuleParameter::level, 1.0);
    append(std::make_unique<AmpEnvelopeModuleKernel>(), 0);
}

InstrumentGraph::~InstrumentGraph() {
    DSPKernel& kernel = *unit.kernel();
    std::lock_guard guard(kernel.graphLock);
    kernel.removeAllLanes();
}

ModuleKernel& InstrumentGraph::append(std::unique_ptr<ModuleKernel> owned, std::size_t lane) {
    owned->moduleAddress = static_cast<uint64_t>(adapters.size() + 1) << 32;
    adapters.push_back(std::make_unique<ModuleAdapter>(std::move(owned)));
    ModuleKernel& kernel = *adapters.back()->kernel();
    DSPKernel& engine = *unit.kernel();
    engine.prepareModule(&kernel);
    std::lock_guard guard(engine.graphLock);
    engine.appendModule(&kernel, lane);
    return kernel;
}

double InstrumentGraph::noteFrequency(int note) {
    return 440.0 * std::exp2((note - 69) / 12.0);
}

} // namespace vemo::test
