#pragma once

#include "tests/support/LaneRunner.h"

#include <initializer_list>

namespace vemo::test {

/// Pitch kernels in an Instrument lane; reads the working pitch they leave for the oscillators.
class PitchLane {
public:
    explicit PitchLane(int voices = 1, double sampleRate = 48000.0)
        : runner(ModuleLaneType::instrument, voices, sampleRate) {}
    PitchLane& add(ModuleKernel& k) {
        runner.add(k);
        return *this;
    }
    void play(std::initializer_list<MIDIMessage> midi = {}) {
        runner.run(StereoFrame{}, MIDIMessageVector(midi));
    }
    double pitch(int v = 0) const { return runner.lane.voiceState.pitch[v]; }

    LaneRunner runner;
};

} // namespace vemo::test
