#pragma once

// Drives an audio unit the way a host does: allocates render resources, renders buffers with
// render events, supplies the input, the musical context and the transport, and records the
// output and the MIDI sent to the host. Graph edits go through the engine under its lock.

#include "core/engine/ModuleAdapter.h"
#include "core/engine/ObjCAudioUnit.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace vemo::test {

struct SentMIDI {
    int64_t sampleTime;
    uint8_t cable;
    std::vector<uint8_t> bytes;
};

class RenderHarness {
public:
    explicit RenderHarness(FourCharCode componentType = kAudioUnitType_MusicDevice,
                           double sampleRate = 44100.0);
    /// Hosts a unit made elsewhere, whose model owns its graph: the harness only renders it.
    explicit RenderHarness(std::shared_ptr<ObjCAudioUnit> hostedUnit, double sampleRate = 44100.0);
    ~RenderHarness();

    /// Gives the unit the host's blocks and allocates render resources at `sampleRate`.
    AUAudioUnitStatus allocate(double sampleRate);
    /// Renders `frames` at the harness's running sample time with these events (their times
    /// are absolute sample times); the output lands in outputLeft / outputRight.
    AUAudioUnitStatus render(AUAudioFrameCount frames, std::vector<AURenderEvent> events = {});

    DSPKernel& kernel() { return *unit->kernel(); }
    /// The render threads every harness starts with: VEMO_RENDER_THREADS when it is set (so
    /// that a whole suite can run with workers), else 1. Workers take every block of two tasks
    /// or more, however little it holds (DSPKernel::shareEveryBlock): tests compare what they
    /// render with the render thread's output.
    static std::size_t renderThreadsFromEnvironment();
    /// Runs `edit` as one step for the render thread (DSPKernel::edit).
    void locked(const std::function<void(DSPKernel&)>& edit);

    /// A lane at the end with its routing; returns its index.
    std::size_t addLane(ModuleLaneType type, LaneRouting input, LaneRouting output);
    /// Takes ownership of the kernel (through an adapter), gives it the next module address
    /// and appends it to the lane.
    template <class K, class... Args> K& append(std::size_t lane, Args&&... args) {
        auto owned = std::make_unique<K>(std::forward<Args>(args)...);
        K& ref = *owned;
        adopt(std::move(owned));
        kernel().appendModule(&ref, lane);
        return ref;
    }
    /// Takes ownership and gives the kernel the next module address without adding it.
    ModuleKernel& adopt(std::unique_ptr<ModuleKernel> kernel);

    static AURenderEvent midiEvent(int64_t time, std::initializer_list<uint8_t> bytes,
                                   uint8_t cable = 0);
    static AURenderEvent parameterEvent(int64_t time, uint64_t address, float value,
                                        AUAudioFrameCount rampFrames = 0);

    std::shared_ptr<ObjCAudioUnit> unit;
    std::vector<std::unique_ptr<ModuleAdapter>> adapters;
    int64_t sampleTime = 0;
    /// The time stamp the next render gives instead of `sampleTime`, for hosts that send odd
    /// ones (not a number, infinite, beyond 64 bits); used once.
    std::optional<double> hostSampleTime;
    std::vector<float> outputLeft, outputRight;
    /// Effect input (bus 0) and side chain (bus 1); mono when the right channel is empty.
    std::vector<float> inputLeft, inputRight, sideChainLeft, sideChainRight;
    bool provideInput = true;
    /// Host output buffers given without data (the unit renders into its own or in place).
    bool nullOutputBuffers = false;
    uint32_t outputBufferCount = 2;

    bool hasMusicalContext = false;
    double hostTempo = 120.0;
    double hostBeat = 0.0;
    bool hasTransport = false;
    uint32_t transportFlags = 0;
    double hostCycleStart = 0.0, hostCycleEnd = 0.0;
    std::vector<SentMIDI> sentMIDI;
    AudioBufferList lastOutputList;

private:
    bool right(std::size_t bus) const;

    uint32_t nextModuleNumber = 1;
    /// The harness made the unit, so its kernels leave the graph with the harness.
    bool ownsGraph = true;
};

} // namespace vemo::test
