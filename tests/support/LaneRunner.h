#pragma once

// Runs module kernels in a lane of their own, sample by sample, the way the engine does:
// the lane's voice allocation, then every kernel in order, then the lane's summed output.

#include "core/engine/KernelLane.h"
#include "core/engine/ModuleKernel.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace vemo::test {

class LaneRunner {
public:
    LaneRunner(ModuleLaneType type, int voices = 1, double sampleRate = 48000.0)
        : lane(type), rate(sampleRate) {
        lane.setPolyphony(voices);
    }

    /// Appends a kernel (it stays owned by the caller): buffers, sample rate, tempo, voice count
    /// and reset, as the engine does when a module joins its graph.
    LaneRunner& add(ModuleKernel& kernel) {
        kernel.moduleAddress = uint64_t(++addressCounter) << 32;
        kernel.tempo = &tempo;
        kernel.allocateResources(rate);
        kernel.setSampleRate(rate);
        lane.appendModule(&kernel);
        return *this;
    }

    /// Host-style jump of a parameter to a value in user-interface units.
    static void set(ModuleKernel& kernel, std::size_t index, double uiValue) {
        kernel.parameters[index].setRampTarget(uiValue, 0);
    }

    /// One sample; `midi` is what reaches the lane this sample. The lane's MIDI after its
    /// modules is left in `midiOut`.
    StereoFrame run(StereoFrame input = {}, const MIDIMessageVector& midi = {}) {
        midiOut.clear();
        midiOut.insert(midiOut.end(), midi.begin(), midi.end());
        StereoFrame frame = input;
        lane.process(midiOut, frame, beat);
        beat += tempo.load() / (rate * 60.0);
        return frame;
    }

    /// n samples of the same input; the outputs in order.
    std::vector<StereoFrame> run(std::size_t n, StereoFrame input = {}) {
        std::vector<StereoFrame> out;
        out.reserve(n);
        for (std::size_t i = 0; i < n; ++i) out.push_back(run(input));
        return out;
    }

    KernelLane lane;
    double rate;
    std::atomic<double> tempo{120.0};
    double beat = 0.0;
    MIDIMessageVector midiOut;

private:
    int addressCounter = 0;
};

inline MIDIMessage noteOn(uint8_t note, uint8_t velocity = 100, uint8_t channel = 0) {
    return {static_cast<uint8_t>(0x90 | channel), note, velocity};
}
inline MIDIMessage noteOff(uint8_t note, uint8_t velocity = 0, uint8_t channel = 0) {
    return {static_cast<uint8_t>(0x80 | channel), note, velocity};
}
inline MIDIMessage controlChange(uint8_t controller, uint8_t value, uint8_t channel = 0) {
    return {static_cast<uint8_t>(0xB0 | channel), controller, value};
}

} // namespace vemo::test
