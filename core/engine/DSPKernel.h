#pragma once

#include "core/engine/AudioRouter.h"
#include "core/engine/BlockSharing.h"
#include "core/engine/GraphLock.h"
#include "core/engine/KernelLane.h"
#include "core/engine/LaneRouting.h"
#include "core/engine/MIDIRouter.h"
#include "core/engine/ModuleKernel.h"
#include "core/engine/ModuleLaneType.h"
#include "core/engine/PolyphonySettings.h"
#include "core/engine/RenderWorkers.h"
#include "platform/audiounit/render/AudioUnitTypes.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace vemo {

/// The render engine of one audio unit: the lane graph (at most 16 lanes), the map from module
/// address to kernel, the MIDI and audio routers, the graph lock and the musical clock. Per host
/// buffer it follows the host's tempo and beat position, cuts the buffer at event times, applies
/// parameter and MIDI events, and renders sample by sample.
///
/// Threads: processWithEvents runs on the render thread and only ever tries the graph lock.
/// Every graph edit below takes the lock itself (a blocking lock, never on the render thread),
/// unless the calling thread holds it already: inside a LoadGuard, an edit() or another edit.
/// Kernels are never owned here: their adapters own them and must outlive their stay in the
/// graph.
class DSPKernel {
    /// Holds the graph lock for the calling thread from construction to destruction, or does
    /// nothing when that thread holds it already.
    class GraphHold {
    public:
        explicit GraphHold(const DSPKernel& engine);
        ~GraphHold();
        GraphHold(const GraphHold&) = delete;
        GraphHold& operator=(const GraphHold&) = delete;

    private:
        /// Null when the thread held the lock before.
        const DSPKernel* taken;
    };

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

    /// Frames a preset or state load on the calling (main) thread: suspend, the load's edits,
    /// jump, resume. From construction to destruction it holds the graph lock, so the edits
    /// take it no more and the render thread only advances its clock (host parameter events
    /// wait for the end, as behind any edit). On destruction, also when the load throws,
    /// rendering resumes and its first segment takes the loaded values at once instead of
    /// ramping to them. A guard inside another changes nothing.
    class LoadGuard {
    public:
        explicit LoadGuard(DSPKernel& engine);
        ~LoadGuard();
        LoadGuard(const LoadGuard&) = delete;
        LoadGuard& operator=(const LoadGuard&) = delete;

    private:
        DSPKernel& engine;
        GraphHold hold;
        bool outermost;
    };

    /// Runs `step` on this engine as one edit: the render thread sees all of it or none of it,
    /// and the graph edits it makes take the lock no more. For changes to kernels in the graph
    /// that have no edit here (tests and benchmarks).
    template <class Step> void edit(Step&& step) {
        const GraphHold held(*this);
        std::forward<Step>(step)(*this);
    }

    /// What the next rendered segment finds, for tests: whether a load suspends rendering,
    /// whether the segment takes waiting values at once, and whether any thread (the calling
    /// one inside a load included) holds the graph lock.
    struct RenderGate {
        bool suspended = false;
        bool jumps = false;
        bool locked = false;
    };
    RenderGate renderGate() const;

    // Graph edits (see the class comment for locking). Out-of-range requests change nothing.
    bool insertLane(ModuleLaneType laneType, std::size_t index);
    void removeLane(std::size_t index);
    void moveLane(std::size_t from, std::size_t to);
    void removeAllLanes();
    void setLaneType(std::size_t lane, ModuleLaneType laneType, int64_t polyphony);
    void setLaneInput(std::size_t lane, const LaneRouting& routing);
    void setLaneOutput(std::size_t lane, const LaneRouting& routing);
    void setPolyphonySettings(const PolyphonySettings& settings);
    /// Both prepare the module (prepareModule) before they take the lock, then register it under
    /// its address (replacing one with that address) and give it the sample rate (which resets
    /// it) and the tempo.
    void appendModule(ModuleKernel* module, std::size_t lane);
    void insertModule(ModuleKernel* module, std::size_t lane, std::size_t position);
    void removeModule(ModuleKernel* module, std::size_t lane);
    void moveModule(std::size_t fromLane, std::size_t fromPosition, std::size_t toLane,
                    std::size_t toPosition);
    /// The modulator's slot drives `target`, a parameter record of a module in the graph
    /// (ModuleKernel::setModulationTarget).
    void setModulationTarget(ModuleKernel* modulator, uint32_t slot, KernelParameter* target);
    /// Slot removed, later slots move down.
    void removeModulationTarget(ModuleKernel* modulator, uint32_t slot);
    /// Main thread: lets a module allocate its large buffers for the engine's sample rate, so
    /// that an edit holds the lock only to put it in. appendModule and insertModule call it.
    void prepareModule(ModuleKernel* module) const;
    /// Every lane's modules and voice state back to rest.
    void resetLanes();

    /// The tempo as the main thread sets it in the standalone application (clamped 40...990).
    void setTempo(double bpm);

    /// Main thread, without the graph lock: the number of threads that render blocks, the
    /// render thread included (1 ... RenderWorkers::maxRenderThreads; 1: the render thread
    /// alone). Makes the pool of `threads - 1` workers first and puts it in under the lock; the
    /// old pool ends after. Lanes that need not wait for each other then render on several
    /// threads, with the output of one thread bit for bit, in the blocks where that has lately
    /// cost less than rendering them on the render thread alone (shareEveryBlock).
    void setRenderThreads(std::size_t threads);
    /// The number of threads that render blocks.
    std::size_t renderThreads() const { return 1 + (workers ? workers->size() : 0); }

    /// Renders blocks of frames (the default) or, when off, every sample through the lanes'
    /// per-sample process, as a reference the block rendering must match bit for bit. Set it
    /// before rendering starts.
    bool blockRendering = true;
    /// Block rendering skips a lane's stretches while every module of the lane is at rest and
    /// nothing arrives (KernelLane::renderBlock), with the same output and state as rendering
    /// them. Off renders every stretch, as a reference for tests and benchmarks.
    bool idleSkipping = true;
    /// Block rendering lets the voices of an Instrument lane rest behind their gain stage
    /// (KernelLane::renderBlock): the output differs from rendering throughout only in the
    /// notes that follow a rest, by less than 1e-6 relative. Off renders every voice
    /// throughout, as a reference for tests and benchmarks.
    bool voiceResting = true;

    /// With workers, a block of two tasks or more goes to them only while that has cost less
    /// than rendering it alone (BlockSharing). Set, every such block of 16 frames or more goes
    /// to them, for tests that must see the workers take lanes.
    bool shareEveryBlock = false;
    /// The clock whose ticks measure what a block cost (BlockSharing::now; tests give their
    /// own). Set it before rendering starts.
    uint64_t (*sharingClock)() = &BlockSharing::now;

    /// Blocks since the engine was made (tests and benchmarks; render thread): those that
    /// workers could have helped with (two tasks or more, 16 frames or more, a pool), and those
    /// handed to them.
    struct SharingCounts {
        uint64_t shareable = 0;
        uint64_t shared = 0;
    };
    SharingCounts sharingCounts() const { return sharing; }

    std::size_t laneCount() const { return lanes.size(); }

    // State, as the Parts name it. Lanes, the module map, router slots, module voice counts and
    // modulation targets are guarded by the graph lock.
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
    /// The one lock between the model and the render thread (see the class comment).
    mutable GraphLock graphLock;
    /// The thread that holds graphLock through a GraphHold; none while the lock is free or the
    /// render thread holds it.
    mutable std::atomic<std::thread::id> lockHolder{};
    /// Set for the length of a load (LoadGuard), which holds the lock throughout: the render
    /// thread, kept out by the lock, only advances the clock. Tells a nested guard from the
    /// outermost one.
    bool renderSuspended = false;
    /// The next rendered segment takes waiting values without ramps.
    bool jumpPending = false;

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
    /// The plan's tasks of one block, on as many threads as help (see the definition).
    void renderTasks(int frames);
    /// The block's tasks on the render thread and the workers.
    void shareTasks();
    /// Claims and renders the block's tasks until none is left to claim. A worker (`worker`)
    /// that waits for tasks to become ready lets other threads run now and then; the render
    /// thread only spins.
    void claimTasks(uint64_t serial, bool worker);
    void runTask(std::size_t task);
    /// What lane `lane` reads and writes in this block.
    KernelLane::BlockIO laneIO(std::size_t lane);
    /// The lane's input over frames from ... to - 1 where it sums other lanes' outputs.
    void gatherInput(std::size_t lane, int from, int to);
    /// Outputs that several lanes add into, summed in lane order once every lane has rendered.
    void sumSharedOutputs(int frames);
    /// Cuts a group of lanes that feed each other into pieces rendered in an order without a
    /// cycle; false when there is none (the group then renders frame by frame).
    bool splitGroup(uint16_t group);
    static void workerRound(void* kernel, std::size_t worker);
    void advanceClock(AUAudioFrameCount frames);
    /// Under the lock: registers a module under its address (replacing one with that address),
    /// gives it the sample rate (which resets it) and the tempo.
    void addModule(ModuleKernel* module);
    /// Every lane's voice allocation forgotten (gates and audio stay).
    void resetVoiceAllocation();
    void jumpPendingParameters();
    void rampPendingParameters();
    void clearUnusedRouting(std::size_t lane, ModuleLaneType laneType);

    std::array<PendingParameterEvent, pendingParameterCapacity> pendingParameters{};
    std::size_t pendingParameterCount = 0;

    // Block rendering. The plan: tasks in an order that lets every task follow the ones it
    // waits for; each task renders one lane's whole block, or a group of lanes that feed each
    // other within a frame, cut into pieces (units) rendered in turn over ranges of frames, or
    // frame by frame when they cannot be cut. A lane renders its own frames one by one inside
    // a task when `laneStepped`.
    static constexpr std::size_t maxUnits = 64;
    /// Modules firstModule ... endModule - 1 of a lane; the lane's first piece in a range of
    /// frames opens its stretch, its last closes it.
    struct RenderUnit {
        uint8_t lane = 0;
        uint16_t firstModule = 0;
        uint16_t endModule = 0;
        bool opens = false;
        bool closes = false;
    };
    struct RenderTask {
        uint16_t lanes = 0;      ///< bit per lane
        uint16_t successors = 0; ///< tasks (bits) that wait for this one
        uint8_t predecessors = 0;
        bool group = false;
        /// A group without pieces: its lanes interleaved frame after frame.
        bool everyFrame = false;
        uint8_t firstUnit = 0;
        uint8_t unitCount = 0;
    };
    std::array<RenderTask, maxLanes> tasks{};
    std::size_t taskCount = 0;
    std::array<RenderUnit, maxUnits> units{};
    std::size_t unitCount = 0;
    std::array<bool, maxLanes> laneStepped{};
    /// Lanes that may skip stretches at rest: not MIDI lanes, and none whose modulators reach
    /// outside the lane (a skipped modulator pushes nothing, which only its own lane's
    /// parameters, skipped with it, can stand).
    std::array<bool, maxLanes> laneMayRest{};
    /// How a lane's audio travels. A destination that two lanes or more add into is summed
    /// from their own rows, in lane order, after the block; a lane reading it hears the lanes
    /// before it, summed for it from their rows (or one lane's rows as they are).
    enum class LaneInput : uint8_t { none, routed, laneRows, gathered };
    std::array<bool, maxLanes> laneOwnOutput{};
    std::array<LaneInput, maxLanes> laneInput{};
    std::array<uint16_t, maxLanes> laneInputWriters{};
    /// A modulation link as the plan sees it: the target, where its source module runs and
    /// where the target's module does (targetLane maxLanes: in no lane).
    struct PlannedSource {
        const KernelParameter* target;
        std::size_t lane;
        std::size_t position;
        bool delayed;
        std::size_t targetLane;
        std::size_t targetPosition;
    };
    /// Room reserved on the main thread as modules join (eight targets each).
    std::vector<PlannedSource> plannedSources;
    uint64_t graphEdits = 0;
    uint64_t plannedEdits = ~uint64_t{0};
    uint64_t plannedRevisions = ~uint64_t{0};
    uint64_t engineBlockNumber = 0;
    std::array<double, RenderBlock::maxFrames> blockBeats{};

    /// The block being rendered, as every task reads it (written before the tasks start).
    int blockFrames = 0;
    uint64_t blockFloatMode = 0;
    /// One lane's scratch: the rows its modules work on, its own output when it shares a
    /// destination, and its input when that is summed for it.
    struct alignas(64) LaneRows {
        std::array<std::array<double, 8>, RenderBlock::maxFrames> left;
        std::array<std::array<double, 8>, RenderBlock::maxFrames> right;
        std::array<std::array<double, 8>, RenderBlock::maxFrames> pitch;
        std::array<StereoFrame, RenderBlock::maxFrames> output;
        std::array<StereoFrame, RenderBlock::maxFrames> input;
    };
    std::unique_ptr<std::array<LaneRows, maxLanes>> laneRows;

    // Tasks shared with the workers: each task's state is the block's serial times 4 plus 0
    // (waiting), 1 (claimed) or 2 (done), so that a worker late for a block claims nothing of
    // the next one.
    uint64_t blockSerial = 0;
    /// Counts render calls, for the workers to expect the next one.
    uint64_t renderCall = 0;
    std::atomic<uint64_t> activeSerial{0};
    std::atomic<std::size_t> activeTaskCount{0};
    std::array<std::atomic<uint64_t>, maxLanes> taskState{};
    std::array<std::atomic<int>, maxLanes> taskWaiting{};
    std::atomic<std::size_t> tasksDone{0};
    /// sharingClock ticks the block's tasks took, each on its thread.
    std::atomic<uint64_t> blockWork{0};
    /// Whether the next block goes to the workers (render thread; reset with the plan).
    BlockSharing blockSharing;
    SharingCounts sharing;
    /// Last, so that the workers stop before anything they read goes.
    std::unique_ptr<RenderWorkers> workers;
};

} // namespace vemo
