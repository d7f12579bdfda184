#pragma once

#include "core/engine/AudioRouter.h"
#include "core/engine/GraphLock.h"
#include "core/engine/KernelLane.h"
#include "core/engine/LaneRouting.h"
#include "core/engine/MIDIRouter.h"
#include "core/engine/ModuleKernel.h"
#include "core/engine/ModuleLaneType.h"
#include "core/engine/PolyphonySettings.h"
#include "platform/audiounit/render/AudioUnitTypes.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

namespace vemo {

/// The render engine of one audio unit: the lane graph (at most 16 lanes), the map from module
/// address to kernel, the MIDI and audio routers, the graph lock and the musical clock. Per host
/// buffer it follows the host's tempo and beat position, cuts the buffer at event times, applies
/// parameter and MIDI events, and renders sample by sample.
///
/// Threads: processWithEvents runs on the render thread and only ever tries the graph lock.
/// Graph edits run on the main thread while the caller holds `graphLock` (blocking lock), except
/// insertModule and removeModulationTarget, which take it themselves. Kernels are never owned
/// here: their adapters own them and must outlive their stay in the graph.
class DSPKernel {
public:
    static constexpr std::size_t maxLanes = 16;

    DSPKernel(std::size_t externalInputBuses, std::size_t externalOutputBuses);

    /// Channel counts, host blocks (any may be absent) and sample rate. Called without blocks
    /// when the unit is made, then at every allocation of render resources (not while rendering).
    void init(int inputChannels, int sideChainChannels, int outputChannels,
              AUHostMusicalContextBlock musicalContext, AUHostTransportStateBlock transportState,
              AUMIDIOutputEventBlock midiOutput, double rate);
    /// Takes the graph lock: every module gets the rate (buffers, then a reset). A rate outside
    /// the supported ones (isSupportedSampleRate) is ignored.
    void setSampleRate(double rate);

    /// Render entry. `events` is the host's list ordered by time (may be null).
    void processWithEvents(const AudioTimeStamp& timestamp, AUAudioFrameCount frameCount,
                           const AURenderEvent* events);

    // Graph edits (see the class comment for locking). Out-of-range requests change nothing.
    bool insertLane(ModuleLaneType laneType, std::size_t index);
    void removeLane(std::size_t index);
    void moveLane(std::size_t from, std::size_t to);
    void removeAllLanes();
    void setLaneType(std::size_t lane, ModuleLaneType laneType, int64_t polyphony);
    void setLaneInput(std::size_t lane, const LaneRouting& routing);
    void setLaneOutput(std::size_t lane, const LaneRouting& routing);
    void setPolyphonySettings(const PolyphonySettings& settings);
    /// Registers a module under its address (replacing one with that address), gives it the
    /// sample rate (which resets it) and the tempo.
    void addModule(ModuleKernel* module);
    void appendModule(ModuleKernel* module, std::size_t lane);
    /// Takes the graph lock itself.
    void insertModule(ModuleKernel* module, std::size_t lane, std::size_t position);
    void removeModule(ModuleKernel* module, std::size_t lane);
    void moveModule(std::size_t fromLane, std::size_t fromPosition, std::size_t toLane,
                    std::size_t toPosition);
    /// Takes the graph lock itself: slot removed, later slots move down.
    void removeModulationTarget(ModuleKernel* modulator, uint32_t slot);
    /// Main thread, without the graph lock, before a module is appended or inserted: lets it
    /// allocate its large buffers for the engine's sample rate outside the lock.
    void prepareModule(ModuleKernel* module) const;
    /// Every lane's voice allocation forgotten (gates and audio stay).
    void resetVoiceAllocation();
    /// Takes the graph lock: every lane's modules and voice state back to rest.
    void resetLanes();

    /// The tempo as the main thread sets it in the standalone application (clamped 40...990).
    void setTempo(double bpm);

    /// Renders blocks of frames (the default) or, when off, every sample through the lanes'
    /// per-sample process, as a reference the block rendering must match bit for bit. Set it
    /// before rendering starts.
    bool blockRendering = true;
    /// Block rendering skips a lane's stretches while every module of the lane is at rest and
    /// nothing arrives (KernelLane::renderBlock), with the same output and state as rendering
    /// them. Off renders every stretch, as a reference for tests and benchmarks.
    bool idleSkipping = true;

    std::size_t laneCount() const { return lanes.size(); }

    // State, as the Parts name it. Lanes, the module map, router slots, module voice counts and
    // modulation targets are guarded by graphLock.
    double sampleRate = 44100.0;
    const std::atomic<double>* tempoPointer = nullptr;
    PolyphonySettings polyphonySettings{1, PolyphonySameNoteRule::reuse,
                                        PolyphonyPriorityRule::newest};
    int controlRate = 120;
    int controlPeriod = 367;
    uint32_t controlCounter = 0;
    std::vector<KernelLane> lanes;
    ModuleMap modules;
    MIDIRouter midiRouter;
    AudioRouter audioRouter;
    GraphLock graphLock;
    /// Set while a preset rebuilds the graph: segments only advance the clock.
    bool renderSuspended = false;
    /// The next rendered segment takes waiting values without ramps.
    bool jumpPending = false;
    int inputChannelCount = 0;
    int sideChainChannelCount = 0;
    int outputChannelCount = 0;
    /// Beats per minute; read by kernels and by the main thread.
    std::atomic<double> tempo{120.0};
    int64_t sampleTime = 0;
    double beatPosition = 0.0;
    AUHostMusicalContextBlock musicalContextBlock;
    AUHostTransportStateBlock transportStateBlock;
    bool transportMoving = false;
    bool transportCycling = false;
    double cycleStart = 0.0;
    double cycleEnd = 0.0;
    double beatsPerSample = 0.0;

private:
    struct PendingParameterEvent {
        uint64_t address;
        int64_t rampFrames;
        double value;
    };
    /// Parameter events that arrived while an edit held the lock, applied at the next locked
    /// segment. Full: later ones are dropped (a host sends far fewer per buffer).
    static constexpr std::size_t pendingParameterCapacity = 256;

    void syncWithHost(AUAudioFrameCount frameCount);
    void handleOneEvent(const AURenderEvent& event);
    void setParameterValue(uint64_t address, int64_t rampFrames, double value);
    void applyPendingParameterEvents();
    void renderSegment(AUAudioFrameCount frames, AUAudioFrameCount bufferOffset);
    void processFrames(AUAudioFrameCount frames, AUAudioFrameCount bufferOffset);
    void renderFrame(AUAudioFrameCount bufferOffset);
    /// Frames bufferOffset ... bufferOffset + frames - 1 (at most one block) lane by lane.
    void renderBlock(AUAudioFrameCount bufferOffset, int frames);
    /// Works out, after the graph changed, in which order the lanes render a block and which
    /// of them go frame by frame (see the definition).
    void planRendering();
    /// Whether the graph changed since the last plan.
    bool planIsStale();
    void advanceClock(AUAudioFrameCount frames);
    void jumpPendingParameters();
    void rampPendingParameters();
    void clearUnusedRouting(std::size_t lane, ModuleLaneType laneType);

    std::array<PendingParameterEvent, pendingParameterCapacity> pendingParameters{};
    std::size_t pendingParameterCount = 0;

    // Block rendering. The plan: groups of lanes in rendering order (a bit per lane); the lanes
    // of a group of several render interleaved frame by frame, a group of one renders its
    // whole block at once (frame by frame inside when `laneStepped`).
    std::array<uint16_t, maxLanes> groupLanes{};
    std::size_t groupCount = 0;
    std::array<bool, maxLanes> laneStepped{};
    /// Lanes that may skip stretches at rest: not MIDI lanes, and none whose modulators reach
    /// outside the lane (a skipped modulator pushes nothing, which only its own lane's
    /// parameters, skipped with it, can stand).
    std::array<bool, maxLanes> laneMayRest{};
    /// A modulation link as the plan sees it: the target and where its source module runs.
    struct PlannedSource {
        const KernelParameter* target;
        std::size_t lane;
        std::size_t position;
        bool delayed;
    };
    /// Room reserved on the main thread as modules join (eight targets each).
    std::vector<PlannedSource> plannedSources;
    uint64_t graphEdits = 0;
    uint64_t plannedEdits = ~uint64_t{0};
    uint64_t plannedRevisions = ~uint64_t{0};
    uint64_t engineBlockNumber = 0;
    std::array<double, RenderBlock::maxFrames> blockBeats{};
    alignas(64) std::array<std::array<double, 8>, RenderBlock::maxFrames> rowsLeft{};
    alignas(64) std::array<std::array<double, 8>, RenderBlock::maxFrames> rowsRight{};
    alignas(64) std::array<std::array<double, 8>, RenderBlock::maxFrames> rowsPitch{};
};

} // namespace vemo
