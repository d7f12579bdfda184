#include "core/engine/DSPKernel.h"

#include "core/engine/ScopedFlushDenormals.h"
#include "core/engine/VemoMath.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <functional>
#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace vemo {

namespace {
constexpr double minimumTempo = 40.0;
constexpr double maximumTempo = 990.0;
constexpr double beatResyncThreshold = 1.0 / 32.0;
constexpr uint64_t moduleAddressMask = 0xFFFFFFFF00000000ull;
/// Host sample times are clamped to ±2^62: far beyond any session (24 000 years at 6 MHz), and
/// far enough from the ends of int64 that the clock can count on without overflowing.
constexpr double sampleTimeLimit = 4611686018427387904.0;

/// The host's sample time as an integer. One that is not a number or infinite counts as the
/// engine's own running time, as if no time had passed since the last buffer.
int64_t hostSampleTime(double time, int64_t running) {
    if (!std::isfinite(time)) return running;
    return static_cast<int64_t>(std::clamp(time, -sampleTimeLimit, sampleTimeLimit));
}

/// Frames from `now` until an event's time, 0 for one at or before it; exact for any two
/// 64-bit times, where their plain difference could overflow.
uint64_t framesUntil(int64_t eventTime, int64_t now) {
    if (eventTime <= now) return 0;
    return static_cast<uint64_t>(eventTime) - static_cast<uint64_t>(now);
}

/// Blocks shorter than this stay on the render thread: too little work to be worth sharing.
/// (Most blocks are full ones of 64 frames; shorter ones come of events, display latches and
/// the end of a buffer.)
constexpr int minSharedFrames = 16;

/// Gives the core to another runnable thread, if there is one (never sleeps otherwise).
void yieldProcessor() {
    std::this_thread::yield();
}

/// A spin-wait's breath: lets the other hardware thread of the core run.
void spinPause() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}
} // namespace

DSPKernel::GraphHold::GraphHold(const DSPKernel& engine)
    : taken(engine.lockHolder.load(std::memory_order_relaxed) == std::this_thread::get_id()
                ? nullptr
                : &engine) {
    // Only this thread ever stores its own id, so it reads it back only while it holds the lock.
    if (taken == nullptr) return;
    engine.graphLock.lock();
    engine.lockHolder.store(std::this_thread::get_id(), std::memory_order_relaxed);
}

DSPKernel::GraphHold::~GraphHold() {
    if (taken == nullptr) return;
    taken->lockHolder.store(std::thread::id{}, std::memory_order_relaxed);
    taken->graphLock.unlock();
}

DSPKernel::LoadGuard::LoadGuard(DSPKernel& engine)
    : engine(engine), hold(engine), outermost(!engine.renderSuspended) {
    engine.renderSuspended = true;
    engine.jumpPending = true;
}

DSPKernel::LoadGuard::~LoadGuard() {
    // The lock goes with `hold`, after this.
    if (outermost) engine.renderSuspended = false;
}

DSPKernel::RenderGate DSPKernel::renderGate() const {
    RenderGate gate;
    gate.locked = graphLock.isLocked();
    const GraphHold hold(*this);
    gate.suspended = renderSuspended;
    gate.jumps = jumpPending;
    return gate;
}

DSPKernel::DSPKernel(std::size_t externalInputBuses, std::size_t externalOutputBuses)
    : laneRows(std::make_unique<std::array<LaneRows, maxLanes>>()) {
    lanes.reserve(maxLanes);
    modules.max_load_factor(1.0f);
    audioRouter.setBusCounts(externalInputBuses, externalOutputBuses);
    setSampleRate(44100.0);
}

void DSPKernel::init(int inputChannels, int sideChainChannels, int outputChannels,
                     AUHostMusicalContextBlock musicalContext,
                     AUHostTransportStateBlock transportState, AUMIDIOutputEventBlock midiOutput,
                     double rate) {
    {
        const GraphHold hold(*this);
        inputChannelCount = inputChannels;
        sideChainChannelCount = sideChainChannels;
        outputChannelCount = outputChannels;
        musicalContextBlock = musicalContext;
        transportStateBlock = transportState;
        midiRouter.midiOutputBlock = midiOutput;
        tempoPointer = &tempo;
    }
    setSampleRate(rate);
}

void DSPKernel::setSampleRate(double rate) {
    if (!isSupportedSampleRate(rate)) return;
    // Modules in the graph may resize their buffers here, which the render thread reads: this
    // runs only under the lock. Hosts change the rate while stopped, so the wait costs nothing.
    const GraphHold hold(*this);
    sampleRate = rate;
    controlPeriod = static_cast<int>(rate / controlRate);
    for (auto& [address, module] : modules) {
        module->allocateResources(rate);
        module->setSampleRate(rate);
    }
    // Every module starts afresh: nothing of a rest is left to replay.
    for (KernelLane& lane : lanes) lane.forgetRest();
}

void DSPKernel::setTempo(double bpm) {
    if (!std::isfinite(bpm)) return;
    tempo.store(std::clamp(bpm, minimumTempo, maximumTempo), std::memory_order_relaxed);
}

// ---- Rendering --------------------------------------------------------------------------------

void DSPKernel::processWithEvents(const AudioTimeStamp& timestamp, AUAudioFrameCount frameCount,
                                  const AURenderEvent* events) {
    ++renderCall;
    syncWithHost(frameCount);
    int64_t now = hostSampleTime(timestamp.sampleTime, sampleTime);
    sampleTime = now;
    AUAudioFrameCount remaining = frameCount;
    const AURenderEvent* event = events;

    while (remaining > 0) {
        if (event == nullptr) {
            renderSegment(remaining, frameCount - remaining);
            return;
        }
        const uint64_t gap = framesUntil(event->eventSampleTime, now);
        if (gap > 0) {
            // Hosts deliver events inside the buffer; one past its end waits for the end.
            const auto frames = static_cast<AUAudioFrameCount>(std::min<uint64_t>(gap, remaining));
            renderSegment(frames, frameCount - remaining);
            remaining -= frames;
            now += frames;
        }
        handleOneEvent(*event);
        event = event->next;
        while (event != nullptr && event->eventSampleTime <= now) {
            handleOneEvent(*event);
            event = event->next;
        }
    }
}

void DSPKernel::syncWithHost(AUAudioFrameCount frameCount) {
    double hostBeat = 0.0;
    if (musicalContextBlock) {
        double hostTempo = 0.0;
        if (musicalContextBlock.function(musicalContextBlock.context, &hostTempo, nullptr, nullptr,
                                         &hostBeat, nullptr, nullptr)) {
            if (std::isfinite(hostTempo))
                tempo.store(std::clamp(hostTempo, minimumTempo, maximumTempo),
                            std::memory_order_relaxed);
            if (!std::isfinite(hostBeat)) hostBeat = beatPosition;
        } else {
            hostBeat = 0.0;
        }
    }
    if (transportStateBlock) {
        uint32_t flags = 0;
        double start = cycleStart, end = cycleEnd;
        if (transportStateBlock.function(transportStateBlock.context, &flags, nullptr, &start,
                                         &end)) {
            cycleStart = start;
            cycleEnd = end;
            transportMoving = (flags & AUHostTransportStateMoving) != 0;
            transportCycling = transportMoving && (flags & AUHostTransportStateCycling) != 0;
        }
    }
    double correction = 0.0;
    if (transportMoving && frameCount > 0) {
        if (std::fabs(beatPosition - hostBeat) > beatResyncThreshold)
            beatPosition = hostBeat;
        else
            correction = (hostBeat - beatPosition) / frameCount;
    }
    beatsPerSample = tempo.load(std::memory_order_relaxed) / (sampleRate * 60.0) + correction;
}

void DSPKernel::handleOneEvent(const AURenderEvent& event) {
    switch (event.eventType) {
    case AURenderEventType::parameter:
    case AURenderEventType::parameterRamp:
        // The module map may be mid-edit: look it up only while holding the lock, otherwise
        // keep the event for the next locked segment.
        if (graphLock.try_lock()) {
            setParameterValue(event.parameterAddress, event.rampDurationSampleFrames, event.value);
            graphLock.unlock();
        } else if (pendingParameterCount < pendingParameterCapacity) {
            pendingParameters[pendingParameterCount++] = {
                event.parameterAddress, static_cast<int64_t>(event.rampDurationSampleFrames),
                static_cast<double>(event.value)};
        }
        break;
    case AURenderEventType::midi:
        midiRouter.addInputMessage(event.cable, event.data, event.length);
        break;
    default:
        break;
    }
}

void DSPKernel::setParameterValue(uint64_t address, int64_t rampFrames, double value) {
    const auto found = modules.find(address & moduleAddressMask);
    if (found == modules.end()) return;
    const uint64_t index = address & ~moduleAddressMask;
    std::vector<KernelParameter>& parameters = found->second->parameters;
    if (index >= parameters.size()) return;
    parameters[index].setRampTarget(value, rampFrames);
}

void DSPKernel::applyPendingParameterEvents() {
    for (std::size_t i = 0; i < pendingParameterCount; ++i) {
        const PendingParameterEvent& e = pendingParameters[i];
        setParameterValue(e.address, e.rampFrames, e.value);
    }
    pendingParameterCount = 0;
}

void DSPKernel::renderSegment(AUAudioFrameCount frames, AUAudioFrameCount bufferOffset) {
    if (!graphLock.try_lock()) {
        advanceClock(frames);
        return;
    }
    // A load (LoadGuard) holds the lock from start to end, so the graph seen here is whole.
    applyPendingParameterEvents();
    processFrames(frames, bufferOffset);
    graphLock.unlock();
}

void DSPKernel::processFrames(AUAudioFrameCount frames, AUAudioFrameCount bufferOffset) {
    if (jumpPending) {
        jumpPendingParameters();
        jumpPending = false;
    } else {
        rampPendingParameters();
    }
    if (!blockRendering) {
        for (AUAudioFrameCount i = 0; i < frames; ++i) {
            renderFrame(bufferOffset + i);
            advanceClock(1);
        }
        return;
    }
    if (planIsStale()) planRendering();
    AUAudioFrameCount done = 0;
    while (done < frames) {
        // A block ends at the frame that latches the display records.
        const uint32_t counter = controlCounter;
        const auto period = static_cast<uint32_t>(std::max(controlPeriod, 0));
        const uint32_t stretch =
            std::min<uint32_t>(frames - done, counter >= period ? 1u : period - counter + 1);
        // Full blocks, whatever renders them: where a block starts is where a lane's voices may
        // begin to rest, so a cut that followed the pool or the plan would move the output.
        const uint32_t n = std::min<uint32_t>(stretch, RenderBlock::maxFrames);
        renderBlock(bufferOffset + done, static_cast<int>(n));
        done += n;
    }
}

void DSPKernel::renderBlock(AUAudioFrameCount bufferOffset, int frames) {
    ++engineBlockNumber;
    // The beat position of every frame, moved on exactly as advanceClock(1) moves it.
    double beat = beatPosition;
    for (int f = 0; f < frames; ++f) {
        blockBeats[std::size_t(f)] = beat;
        double b = beat + 1.0 * beatsPerSample;
        if (transportCycling && beat < cycleEnd && cycleEnd <= b) b -= (cycleEnd - cycleStart);
        beat = b;
    }

    audioRouter.readInputBlock(bufferOffset, frames);
    blockFrames = frames;
    renderTasks(frames);
    sumSharedOutputs(frames);
    midiRouter.sendBlockOutput(sampleTime, frames);
    audioRouter.writeOutputBlock(bufferOffset, frames);

    const uint32_t c = controlCounter + static_cast<uint32_t>(frames) - 1;
    controlCounter = c + 1;
    if (c >= static_cast<uint32_t>(controlPeriod)) {
        controlCounter = 0;
        for (auto& [address, module] : modules) module->publishMetadata();
    }
    sampleTime += frames;
    beatPosition = beat;
}

// ---- Tasks and threads ------------------------------------------------------------------------

// A block's tasks run on the render thread alone, or on it and the workers: each thread claims
// a waiting task whose predecessors are done (an atomic exchange on its state), renders it,
// counts it off its successors and looks for the next. The render thread claims like any worker
// and so never waits for one to wake up; it waits only while the last tasks it could not claim
// are being rendered by workers that hold them. Every task writes its lanes' own rows and state
// only, and what crosses tasks (bus audio, pushes into another lane's parameters, MIDI through a
// bus) waits for the tasks that make it, so the output is the same bit for bit whoever renders
// which task when. Whether a block goes to the workers at all is BlockSharing's choice, from
// what sharing blocks and rendering them alone have cost lately.
void DSPKernel::renderTasks(int frames) {
    const bool shareable = workers && frames >= minSharedFrames && taskCount > 1;
    sharing.shareable += shareable ? 1 : 0;
    if (shareable && shareEveryBlock) {
        shareTasks();
        return;
    }
    const uint64_t start = shareable ? sharingClock() : 0;
    if (shareable && blockSharing.share()) {
        shareTasks();
        blockSharing.measured(frames, sharingClock() - start,
                              blockWork.load(std::memory_order_relaxed));
        return;
    }
    for (std::size_t t = 0; t < taskCount; ++t) runTask(t);
    if (shareable) {
        const uint64_t ticks = sharingClock() - start;
        blockSharing.measured(frames, ticks, ticks);
    }
}

void DSPKernel::shareTasks() {
    ++sharing.shared;
    // The workers compute in the render thread's floating-point mode (flushing denormals).
    blockFloatMode = ScopedFlushDenormals::mode();
    const uint64_t serial = ++blockSerial;
    for (std::size_t t = 0; t < taskCount; ++t) {
        taskWaiting[t].store(tasks[t].predecessors, std::memory_order_relaxed);
        taskState[t].store(serial * 4, std::memory_order_relaxed);
    }
    tasksDone.store(0, std::memory_order_relaxed);
    blockWork.store(0, std::memory_order_relaxed);
    activeTaskCount.store(taskCount, std::memory_order_relaxed);
    activeSerial.store(serial, std::memory_order_release);
    workers->wake(renderCall);
    claimTasks(serial, false);
    while (tasksDone.load(std::memory_order_acquire) < taskCount) spinPause();
}

void DSPKernel::workerRound(void* kernel, std::size_t) {
    auto& self = *static_cast<DSPKernel*>(kernel);
    const uint64_t serial = self.activeSerial.load(std::memory_order_acquire);
    if (serial != 0) self.claimTasks(serial, true);
}

void DSPKernel::claimTasks(uint64_t serial, bool worker) {
    const std::size_t count = activeTaskCount.load(std::memory_order_relaxed);
    const uint64_t waiting = serial * 4;
    std::size_t first = 0; // tasks before it are claimed
    for (unsigned idle = 1;; ++idle) {
        bool unclaimed = false;
        for (std::size_t t = first; t < count; ++t) {
            uint64_t state = taskState[t].load(std::memory_order_acquire);
            if (state != waiting) {
                if (!unclaimed && state > waiting && state <= waiting + 2) first = t + 1;
                continue;
            }
            unclaimed = true;
            if (taskWaiting[t].load(std::memory_order_acquire) != 0) continue;
            if (!taskState[t].compare_exchange_strong(state, waiting + 1,
                                                      std::memory_order_acq_rel))
                continue;
            ScopedFlushDenormals::setMode(blockFloatMode);
            const uint64_t start = sharingClock();
            runTask(t);
            // Counted before the task is, so that the block's work is whole once all are done.
            blockWork.fetch_add(sharingClock() - start, std::memory_order_relaxed);
            for (uint16_t s = tasks[t].successors; s != 0; s &= s - 1)
                taskWaiting[std::size_t(std::countr_zero(s))].fetch_sub(1,
                                                                        std::memory_order_acq_rel);
            taskState[t].store(waiting + 2, std::memory_order_release);
            tasksDone.fetch_add(1, std::memory_order_acq_rel);
            // Successors just freed come next in the plan's order: look again from the start.
            t = first == 0 ? ~std::size_t{0} : first - 1;
            unclaimed = false;
        }
        if (!unclaimed) return;
        spinPause();
        // On a busy machine the thread that holds the task this one waits for may need the
        // core: a worker gives it up now and then (the render thread never does).
        if (worker && idle % 256 == 0) yieldProcessor();
    }
}

KernelLane::BlockIO DSPKernel::laneIO(std::size_t lane) {
    LaneRows& rows = (*laneRows)[lane];
    KernelLane::BlockIO io;
    io.left = rows.left.data();
    io.right = rows.right.data();
    io.pitch = rows.pitch.data();
    io.beat = blockBeats.data();
    io.engineBlock = engineBlockNumber;
    io.engineFrames = blockFrames;
    io.midi = &midiRouter;
    io.laneIndex = lane;
    switch (laneInput[lane]) {
    case LaneInput::none:
        io.audioInput = nullptr;
        break;
    case LaneInput::routed:
        io.audioInput = audioRouter.blockOf(audioRouter.laneInputs[lane]);
        break;
    case LaneInput::laneRows:
        io.audioInput =
            (*laneRows)[std::size_t(std::countr_zero(laneInputWriters[lane]))].output.data();
        break;
    case LaneInput::gathered:
        io.audioInput = rows.input.data();
        break;
    }
    io.audioOutput = laneOwnOutput[lane] ? rows.output.data()
                                         : audioRouter.blockOf(audioRouter.laneOutputs[lane]);
    io.stepped = laneStepped[lane];
    io.mayRest = idleSkipping && laneMayRest[lane];
    io.voicesMayRest = voiceResting;
    return io;
}

void DSPKernel::gatherInput(std::size_t lane, int from, int to) {
    if (laneInput[lane] != LaneInput::gathered) return;
    std::array<StereoFrame, RenderBlock::maxFrames>& input = (*laneRows)[lane].input;
    // The bus as the lanes before this one leave it: silence, then each one's output added in
    // lane order.
    for (int f = from; f < to; ++f) input[std::size_t(f)] = StereoFrame{};
    for (uint16_t w = laneInputWriters[lane]; w != 0; w &= w - 1) {
        const auto& output = (*laneRows)[std::size_t(std::countr_zero(w))].output;
        for (int f = from; f < to; ++f) input[std::size_t(f)] += output[std::size_t(f)];
    }
}

void DSPKernel::sumSharedOutputs(int frames) {
    for (std::size_t lane = 0; lane < lanes.size(); ++lane) {
        if (!laneOwnOutput[lane]) continue;
        StereoFrame* destination = audioRouter.blockOf(audioRouter.laneOutputs[lane]);
        if (destination == nullptr) continue;
        const auto& output = (*laneRows)[lane].output;
        for (int f = 0; f < frames; ++f) destination[f] += output[std::size_t(f)];
    }
}

void DSPKernel::runTask(std::size_t index) {
    const RenderTask& task = tasks[index];
    const int frames = blockFrames;
    for (uint16_t m = task.lanes; m != 0; m &= m - 1) {
        const auto i = static_cast<std::size_t>(std::countr_zero(m));
        // Silence, to which the lane adds its output as it would into its destination.
        if (laneOwnOutput[i]) std::fill_n((*laneRows)[i].output.begin(), frames, StereoFrame{});
    }
    if (!task.group) {
        const auto i = static_cast<std::size_t>(std::countr_zero(task.lanes));
        gatherInput(i, 0, frames);
        lanes[i].renderBlock(laneIO(i), 0, frames);
        return;
    }
    std::array<KernelLane::BlockIO, maxLanes> ios;
    uint64_t cuts = 1; // frames that start a range: where any lane of the group takes MIDI
    for (uint16_t m = task.lanes; m != 0; m &= m - 1) {
        const auto i = static_cast<std::size_t>(std::countr_zero(m));
        ios[i] = laneIO(i);
        ios[i].stepped = true;
        if (!task.everyFrame) ios[i].mayRest = false;
        cuts |= midiRouter.laneInputFrames(i);
    }
    if (task.everyFrame) {
        // Lanes that feed each other within a frame: frame after frame, in lane order.
        for (int f = 0; f < frames; ++f)
            for (uint16_t m = task.lanes; m != 0; m &= m - 1) {
                const auto i = static_cast<std::size_t>(std::countr_zero(m));
                gatherInput(i, f, f + 1);
                lanes[i].renderBlock(ios[i], f, f + 1);
            }
        return;
    }
    // Pieces of lanes in an order without a cycle, over ranges of frames that take MIDI at
    // their first frame only.
    for (int f = 0; f < frames;) {
        const uint64_t later = f + 1 < 64 ? cuts >> (f + 1) : 0;
        const int end = later != 0 ? std::min(frames, f + 1 + std::countr_zero(later)) : frames;
        for (std::size_t u = task.firstUnit; u < std::size_t(task.firstUnit) + task.unitCount;
             ++u) {
            const RenderUnit& unit = units[u];
            if (unit.opens) gatherInput(unit.lane, f, end);
            lanes[unit.lane].renderModules(ios[unit.lane], f, end, unit.firstModule, unit.endModule,
                                           unit.opens, unit.closes);
        }
        f = end;
    }
}

void DSPKernel::setRenderThreads(std::size_t threads) {
    threads = std::clamp<std::size_t>(threads, 1, RenderWorkers::maxRenderThreads);
    if (threads == renderThreads()) return;
    std::unique_ptr<RenderWorkers> made;
    if (threads > 1) made = std::make_unique<RenderWorkers>(threads - 1, &workerRound, this);
    {
        const GraphHold hold(*this);
        std::swap(workers, made);
        blockSharing.reset();
    }
    // The old pool's workers finish outside the lock; none of them holds a task now.
}

bool DSPKernel::planIsStale() {
    uint64_t revisions = 0;
    for (const KernelLane& lane : lanes)
        for (std::size_t k = 0; k < lane.moduleCount(); ++k)
            revisions += lane.moduleAt(k)->targetsRevision;
    return graphEdits != plannedEdits || revisions != plannedRevisions;
}

// Rendering a block lane by lane gives exactly the results of rendering it sample by sample,
// lane after lane, as long as every lane renders after the lanes whose output of the same frame
// it takes: the lanes before it feeding the bus it reads, the modulators whose pushes reach it.
// A modulator that runs after its target in lane order reaches it one frame later, which a
// block keeps when the modulator's lane renders its block first. Lanes that add into one
// destination write their own rows, summed in lane order after the block (and for a lane that
// reads it, from the lanes before it), so their order and the rounding of the sums never
// change. Sums of three or more pushes into one parameter keep their order, and any two pushes
// into one parameter never run at the same time.
//
// Lanes caught in a cycle of these constraints share a group: cut into pieces between their
// modules, a group renders its pieces in an order without a cycle; when there is none, its
// lanes render interleaved, frame by frame. A lane with a modulator after its own target, or
// with a module that makes MIDI, renders its own frames one by one.
void DSPKernel::planRendering() {
    const std::size_t n = lanes.size();
    std::array<uint32_t, maxLanes> after{}; // bit v of after[u]: v renders after u
    auto edge = [&](std::size_t u, std::size_t v) {
        if (u != v) after[u] |= uint32_t{1} << v;
    };

    // Audio: a lane hears what the lanes before it add into the bus it reads.
    const std::vector<StereoFrame*>& audioInputs = audioRouter.laneInputs;
    const std::vector<StereoFrame*>& audioOutputs = audioRouter.laneOutputs;
    for (std::size_t u = 0; u < n; ++u) {
        std::size_t writers = 0;
        for (std::size_t w = 0; w < n; ++w)
            writers += audioOutputs[u] != nullptr && audioOutputs[w] == audioOutputs[u] ? 1 : 0;
        laneOwnOutput[u] = writers >= 2;
    }
    for (std::size_t v = 0; v < n; ++v) {
        laneInput[v] = audioInputs[v] != nullptr ? LaneInput::routed : LaneInput::none;
        laneInputWriters[v] = 0;
        if (audioInputs[v] == nullptr) continue;
        std::size_t writers = 0;
        uint16_t before = 0;
        for (std::size_t u = 0; u < n; ++u) {
            if (audioOutputs[u] != audioInputs[v]) continue;
            ++writers;
            if (u < v) {
                before |= uint16_t(1u << u);
                edge(u, v);
            }
        }
        laneInputWriters[v] = before;
        if (writers == 0) continue; // the host's input, or a bus nobody writes
        if (before == 0)
            laneInput[v] = LaneInput::none;
        else if (writers > 1)
            laneInput[v] = std::has_single_bit(before) ? LaneInput::laneRows : LaneInput::gathered;
    }

    // MIDI: readers against the writers of their bus, whose vectors lanes append to in turn.
    {
        const std::vector<MIDIMessageVector*>& inputs = midiRouter.laneInputs;
        const std::vector<MIDIMessageVector*>& outputs = midiRouter.laneOutputs;
        for (std::size_t v = 0; v < n; ++v) {
            if (inputs[v] == nullptr) continue;
            for (std::size_t u = 0; u < n; ++u)
                if (u != v && outputs[u] == inputs[v]) u < v ? edge(u, v) : edge(v, u);
        }
        for (std::size_t u = 0; u < n; ++u) {
            if (outputs[u] == nullptr) continue;
            for (std::size_t w = u + 1; w < n; ++w)
                if (outputs[w] == outputs[u]) {
                    edge(u, w);
                    break;
                }
        }
    }

    for (std::size_t i = 0; i < n; ++i) {
        bool stepped = lanes[i].laneType == ModuleLaneType::midi;
        for (std::size_t k = 0; k < lanes[i].moduleCount() && !stepped; ++k)
            stepped = lanes[i].moduleAt(k)->createsMIDI();
        laneStepped[i] = stepped;
        laneMayRest[i] = lanes[i].laneType != ModuleLaneType::midi;
    }

    // Modulation: where every target's module runs.
    plannedSources.clear();
    for (std::size_t a = 0; a < n; ++a)
        for (std::size_t p = 0; p < lanes[a].moduleCount(); ++p) {
            ModuleKernel& m = *lanes[a].moduleAt(p);
            for (std::size_t s = 0; s < m.modulationTargets.size(); ++s) {
                const KernelParameter* t = m.modulationTargets[s];
                bool found = false;
                std::size_t b = maxLanes, q = 0;
                for (std::size_t l = 0; l < n && !found; ++l)
                    for (std::size_t k = 0; k < lanes[l].moduleCount() && !found; ++k) {
                        const std::vector<KernelParameter>& params =
                            lanes[l].moduleAt(k)->parameters;
                        if (!std::less<const void*>()(t, params.data()) &&
                            std::less<const void*>()(t, params.data() + params.size())) {
                            found = true;
                            b = l;
                            q = k;
                        }
                    }
                const bool delayed = found && (b < a || (b == a && q <= p));
                m.targetDelay[s] = delayed ? 1 : 0;
                if (!found || b != a) laneMayRest[a] = false;
                if (found && b == a) {
                    if (delayed) laneStepped[a] = true;
                } else if (found) {
                    edge(a, b);
                }
                if (plannedSources.size() < plannedSources.capacity())
                    plannedSources.push_back(PlannedSource{t, a, p, delayed, b, q});
            }
        }
    // Three or more contributions to one parameter add up in the order they arrive sample by
    // sample: first those of the frame before (delayed), then those of the frame itself, each
    // in lane and module order.
    const std::size_t sources = plannedSources.size();
    auto arrivesBefore = [](const PlannedSource& x, const PlannedSource& y) {
        if (x.delayed != y.delayed) return x.delayed;
        return x.lane != y.lane ? x.lane < y.lane : x.position < y.position;
    };
    for (std::size_t i = 0; i < sources; ++i) {
        std::size_t count = 0;
        for (std::size_t j = 0; j < sources; ++j)
            count += plannedSources[j].target == plannedSources[i].target ? 1 : 0;
        if (count < 3) continue;
        // The next contribution after source i.
        const PlannedSource* next = nullptr;
        for (std::size_t j = 0; j < sources; ++j) {
            const PlannedSource& c = plannedSources[j];
            if (j == i || c.target != plannedSources[i].target) continue;
            if (!arrivesBefore(plannedSources[i], c)) continue;
            if (next == nullptr || arrivesBefore(c, *next)) next = &c;
        }
        if (next != nullptr) edge(plannedSources[i].lane, next->lane);
    }

    std::array<uint32_t, maxLanes> reach = after;
    auto close = [&] {
        reach = after;
        for (std::size_t k = 0; k < n; ++k)
            for (std::size_t u = 0; u < n; ++u)
                if (reach[u] >> k & 1) reach[u] |= reach[k];
    };
    close();
    // Two contributions add up alike in either order, but never at the same time: lanes that
    // push into one parameter and need not follow each other follow each other anyway.
    for (std::size_t i = 0; i < sources; ++i)
        for (std::size_t j = i + 1; j < sources; ++j) {
            const std::size_t a = plannedSources[i].lane, b = plannedSources[j].lane;
            if (plannedSources[i].target != plannedSources[j].target || a == b) continue;
            if ((reach[a] >> b & 1) || (reach[b] >> a & 1)) continue;
            edge(std::min(a, b), std::max(a, b));
            close();
        }

    // Lanes that must follow each other both ways share a group; groups in an order that lets
    // each follow the ones it waits for.
    std::array<uint16_t, maxLanes> groups{};
    std::size_t groupCount = 0;
    uint32_t placed = 0;
    while (groupCount < n && std::popcount(placed) < static_cast<int>(n)) {
        for (std::size_t u = 0; u < n; ++u) {
            if (placed >> u & 1) continue;
            uint32_t group = uint32_t{1} << u;
            for (std::size_t v = 0; v < n; ++v)
                if ((reach[u] >> v & 1) && (reach[v] >> u & 1)) group |= uint32_t{1} << v;
            bool ready = true;
            for (std::size_t w = 0; w < n && ready; ++w)
                if (!(group >> w & 1) && !(placed >> w & 1) && (after[w] & group) != 0)
                    ready = false;
            if (!ready) continue;
            groups[groupCount++] = static_cast<uint16_t>(group);
            placed |= group;
            break;
        }
    }

    // Which group waits for which, and how long a chain of groups hangs on each (0 for one no
    // group waits for): threads take the groups that hold up the most first.
    std::array<uint16_t, maxLanes> waitsFor{};
    for (std::size_t g = 0; g < groupCount; ++g)
        for (std::size_t h = 0; h < groupCount; ++h) {
            if (h == g) continue;
            for (uint16_t m = groups[h]; m != 0; m &= m - 1)
                if ((after[std::size_t(std::countr_zero(m))] & groups[g]) != 0) {
                    waitsFor[g] |= uint16_t(1u << h);
                    break;
                }
        }
    std::array<int, maxLanes> height{};
    for (std::size_t g = groupCount; g-- > 0;)
        for (std::size_t h = g + 1; h < groupCount; ++h)
            if (waitsFor[h] >> g & 1) height[g] = std::max(height[g], height[h] + 1);
    std::array<std::size_t, maxLanes> taskOf{};
    std::array<std::size_t, maxLanes> order{};
    uint16_t ordered = 0;
    for (std::size_t t = 0; t < groupCount; ++t) {
        std::size_t best = groupCount;
        for (std::size_t g = 0; g < groupCount; ++g) {
            if ((ordered >> g & 1) || (waitsFor[g] & ~ordered) != 0) continue;
            if (best == groupCount || height[g] > height[best]) best = g;
        }
        order[t] = best;
        taskOf[best] = t;
        ordered |= uint16_t(1u << best);
    }
    taskCount = groupCount;
    unitCount = 0;
    for (std::size_t t = 0; t < taskCount; ++t) {
        const std::size_t g = order[t];
        RenderTask& task = tasks[t];
        task = RenderTask{};
        task.lanes = groups[g];
        task.group = !std::has_single_bit(groups[g]);
        for (uint16_t w = waitsFor[g]; w != 0; w &= w - 1) {
            const std::size_t p = taskOf[std::size_t(std::countr_zero(w))];
            ++task.predecessors;
            tasks[p].successors |= uint16_t(1u << t);
        }
    }
    for (std::size_t t = 0; t < taskCount; ++t) {
        RenderTask& task = tasks[t];
        if (!task.group) continue;
        task.firstUnit = static_cast<uint8_t>(unitCount);
        task.everyFrame = !splitGroup(task.lanes);
        task.unitCount = static_cast<uint8_t>(unitCount - task.firstUnit);
    }

    // What sharing cost belongs to the old plan.
    blockSharing.reset();
    plannedEdits = graphEdits;
    uint64_t revisions = 0;
    for (const KernelLane& lane : lanes)
        for (std::size_t k = 0; k < lane.moduleCount(); ++k)
            revisions += lane.moduleAt(k)->targetsRevision;
    plannedRevisions = revisions;
}

// A group's lanes cut into pieces: every module a node, each after the module before it in its
// lane that uses the lane's signal (a modulator that does not may go earlier), every module of
// a lane after every module of the lanes before it whose output it reads, a target's module
// after its modulators (a push one frame late too: the target reads it from the next frame
// on), and the third and later pushes into one parameter after the one before. Nodes in an
// order without a cycle, a lane's run of consecutive nodes kept together, make the pieces.
bool DSPKernel::splitGroup(uint16_t group) {
    constexpr std::size_t maxNodes = 64;
    std::array<uint8_t, maxLanes> firstNode{};
    std::array<uint8_t, maxNodes> nodeLane{};
    std::size_t nodes = 0;
    for (uint16_t m = group; m != 0; m &= m - 1) {
        const auto l = static_cast<std::size_t>(std::countr_zero(m));
        const std::size_t count = lanes[l].moduleCount();
        if (laneStepped[l] || count == 0 || nodes + count > maxNodes) return false;
        firstNode[l] = static_cast<uint8_t>(nodes);
        for (std::size_t k = 0; k < count; ++k) nodeLane[nodes++] = static_cast<uint8_t>(l);
    }
    auto inGroup = [group](std::size_t lane) { return lane < maxLanes && (group >> lane & 1); };
    auto node = [&](std::size_t lane, std::size_t position) { return firstNode[lane] + position; };
    std::array<uint64_t, maxNodes> before{}; // bit u of before[v]: node u comes before node v
    auto edge = [&](std::size_t u, std::size_t v) {
        if (u != v) before[v] |= uint64_t{1} << u;
    };
    for (uint16_t m = group; m != 0; m &= m - 1) {
        const auto l = static_cast<std::size_t>(std::countr_zero(m));
        std::size_t bound = maxNodes; // the last module so far that uses the signal
        for (std::size_t k = 0; k < lanes[l].moduleCount(); ++k) {
            const ModuleKernel& module = *lanes[l].moduleAt(k);
            if (!module.rendersBlocks() || module.usesLaneSignal()) {
                if (bound != maxNodes) edge(bound, node(l, k));
                bound = node(l, k);
            }
        }
    }
    for (uint16_t m = group; m != 0; m &= m - 1) {
        const auto v = static_cast<std::size_t>(std::countr_zero(m));
        for (uint16_t w = laneInputWriters[v] & group; w != 0; w &= w - 1) {
            const auto u = static_cast<std::size_t>(std::countr_zero(w));
            for (std::size_t i = 0; i < lanes[u].moduleCount(); ++i)
                for (std::size_t k = 0; k < lanes[v].moduleCount(); ++k)
                    edge(node(u, i), node(v, k));
        }
    }
    const std::size_t sources = plannedSources.size();
    for (std::size_t i = 0; i < sources; ++i) {
        const PlannedSource& c = plannedSources[i];
        if (inGroup(c.lane) && inGroup(c.targetLane))
            edge(node(c.lane, c.position), node(c.targetLane, c.targetPosition));
    }
    for (std::size_t i = 0; i < sources; ++i) {
        const PlannedSource& c = plannedSources[i];
        if (!inGroup(c.lane)) continue;
        std::size_t count = 0;
        const PlannedSource* next = nullptr;
        for (std::size_t j = 0; j < sources; ++j) {
            const PlannedSource& d = plannedSources[j];
            if (d.target != c.target) continue;
            ++count;
            if (j == i) continue;
            const bool dFirst = d.delayed != c.delayed ? d.delayed
                                : d.lane != c.lane     ? d.lane < c.lane
                                                       : d.position < c.position;
            if (dFirst) continue;
            const bool dBeforeNext = next == nullptr              ? true
                                     : d.delayed != next->delayed ? d.delayed
                                     : d.lane != next->lane       ? d.lane < next->lane
                                                                  : d.position < next->position;
            if (dBeforeNext) next = &d;
        }
        if (count >= 3 && next != nullptr && inGroup(next->lane))
            edge(node(c.lane, c.position), node(next->lane, next->position));
    }

    // Nodes in order, each lane kept on as long as it can go on.
    uint64_t done = 0;
    std::size_t lastLane = maxLanes;
    const std::size_t first = unitCount;
    for (std::size_t placed = 0; placed < nodes; ++placed) {
        std::size_t pick = nodes;
        for (std::size_t v = 0; v < nodes; ++v) {
            if ((done >> v & 1) || (before[v] & ~done) != 0) continue;
            if (pick == nodes || (nodeLane[v] == lastLane && nodeLane[pick] != lastLane)) pick = v;
        }
        if (pick == nodes) {
            unitCount = first;
            return false;
        }
        done |= uint64_t{1} << pick;
        const std::size_t lane = nodeLane[pick];
        const auto position = static_cast<uint16_t>(pick - firstNode[lane]);
        if (lane == lastLane && unitCount > first && units[unitCount - 1].endModule == position) {
            ++units[unitCount - 1].endModule;
        } else {
            if (unitCount >= maxUnits) {
                unitCount = first;
                return false;
            }
            units[unitCount++] = RenderUnit{static_cast<uint8_t>(lane), position,
                                            static_cast<uint16_t>(position + 1)};
        }
        lastLane = lane;
    }
    // Each lane's first piece opens its stretch, its last closes it.
    uint16_t opened = 0;
    for (std::size_t u = first; u < unitCount; ++u) {
        const uint16_t bit = uint16_t(1u << units[u].lane);
        units[u].opens = (opened & bit) == 0;
        opened |= bit;
    }
    uint16_t closed = 0;
    for (std::size_t u = unitCount; u-- > first;) {
        const uint16_t bit = uint16_t(1u << units[u].lane);
        units[u].closes = (closed & bit) == 0;
        closed |= bit;
    }
    return true;
}

void DSPKernel::renderFrame(AUAudioFrameCount bufferOffset) {
    audioRouter.readInputFrame(bufferOffset);
    const std::size_t count = lanes.size();
    for (std::size_t i = 0; i < count; ++i) {
        midiRouter.prepareLaneInput(i);
        StereoFrame frame = audioRouter.laneInputs[i] ? *audioRouter.laneInputs[i] : StereoFrame{};
        lanes[i].process(midiRouter.laneMessages[i], frame, beatPosition);
        midiRouter.collectLaneOutput(i);
        if (StereoFrame* destination = audioRouter.laneOutputs[i]) *destination += frame;
    }
    midiRouter.sendOutput(sampleTime);
    audioRouter.writeOutputFrame(bufferOffset);

    const uint32_t c = controlCounter;
    controlCounter = c + 1;
    if (c >= static_cast<uint32_t>(controlPeriod)) {
        controlCounter = 0;
        for (auto& [address, module] : modules) module->publishMetadata();
    }
}

void DSPKernel::advanceClock(AUAudioFrameCount frames) {
    sampleTime += frames;
    double b = beatPosition + frames * beatsPerSample;
    if (transportCycling && beatPosition < cycleEnd && cycleEnd <= b) b -= (cycleEnd - cycleStart);
    beatPosition = b;
}

void DSPKernel::jumpPendingParameters() {
    for (auto& [address, module] : modules)
        for (KernelParameter& p : module->parameters) p.jumpToUIValue();
}

void DSPKernel::rampPendingParameters() {
    for (auto& [address, module] : modules)
        for (KernelParameter& p : module->parameters) p.startUIRamp();
}

// ---- Graph edits ------------------------------------------------------------------------------

void DSPKernel::resetVoiceAllocation() {
    for (KernelLane& lane : lanes) lane.voiceState.resetAllocation();
}

void DSPKernel::resetLanes() {
    const GraphHold hold(*this);
    for (KernelLane& lane : lanes) lane.reset();
}

bool DSPKernel::insertLane(ModuleLaneType laneType, std::size_t index) {
    const GraphHold hold(*this);
    ++graphEdits;
    if (lanes.size() >= maxLanes || index > lanes.size()) return false;
    lanes.insert(lanes.begin() + static_cast<std::ptrdiff_t>(index), KernelLane(laneType));
    midiRouter.insertLaneSlot(index);
    audioRouter.insertLaneSlot(index);
    KernelLane& lane = lanes[index];
    lane.setPolyphony(polyphonySettings.polyphony);
    lane.voiceState.sameNoteRule = polyphonySettings.sameNoteRule;
    lane.voiceState.priorityRule = polyphonySettings.priorityRule;
    resetVoiceAllocation();
    return true;
}

void DSPKernel::removeLane(std::size_t index) {
    const GraphHold hold(*this);
    ++graphEdits;
    if (index >= lanes.size()) return;
    lanes[index].removeAllModules(modules);
    lanes.erase(lanes.begin() + static_cast<std::ptrdiff_t>(index));
    midiRouter.removeLaneSlot(index);
    audioRouter.removeLaneSlot(index);
}

void DSPKernel::moveLane(std::size_t from, std::size_t to) {
    const GraphHold hold(*this);
    ++graphEdits;
    if (from >= lanes.size() || to >= lanes.size() || from == to) return;
    KernelLane moved = std::move(lanes[from]);
    lanes.erase(lanes.begin() + static_cast<std::ptrdiff_t>(from));
    lanes.insert(lanes.begin() + static_cast<std::ptrdiff_t>(to), std::move(moved));
    midiRouter.moveLaneSlot(from, to);
    audioRouter.moveLaneSlot(from, to);
}

void DSPKernel::removeAllLanes() {
    const GraphHold hold(*this);
    ++graphEdits;
    modules.clear();
    lanes.clear();
    midiRouter.removeAllLaneSlots();
    audioRouter.removeAllLaneSlots();
}

void DSPKernel::clearUnusedRouting(std::size_t lane, ModuleLaneType laneType) {
    // Audio lanes route audio in and out, Instrument lanes MIDI in and audio out, MIDI lanes
    // MIDI in and out: a slot the new type does not use must not stay connected.
    const LaneRouting off{};
    if (laneType != ModuleLaneType::audio) audioRouter.setLaneInput(lane, off);
    if (laneType == ModuleLaneType::midi) audioRouter.setLaneOutput(lane, off);
    if (laneType == ModuleLaneType::audio) midiRouter.setLaneInput(lane, off);
    if (laneType != ModuleLaneType::midi) midiRouter.setLaneOutput(lane, off);
}

void DSPKernel::setLaneType(std::size_t lane, ModuleLaneType laneType, int64_t polyphony) {
    const GraphHold hold(*this);
    ++graphEdits;
    if (lane >= lanes.size()) return;
    lanes[lane].setLaneType(laneType, polyphony);
    clearUnusedRouting(lane, laneType);
    resetVoiceAllocation();
}

void DSPKernel::setLaneInput(std::size_t lane, const LaneRouting& routing) {
    const GraphHold hold(*this);
    ++graphEdits;
    if (lane >= lanes.size()) return;
    if (lanes[lane].laneType == ModuleLaneType::audio) {
        audioRouter.setLaneInput(lane, routing);
    } else {
        resetVoiceAllocation();
        midiRouter.setLaneInput(lane, routing);
    }
}

void DSPKernel::setLaneOutput(std::size_t lane, const LaneRouting& routing) {
    const GraphHold hold(*this);
    ++graphEdits;
    if (lane >= lanes.size()) return;
    if (lanes[lane].laneType == ModuleLaneType::midi)
        midiRouter.setLaneOutput(lane, routing);
    else
        audioRouter.setLaneOutput(lane, routing);
}

void DSPKernel::setPolyphonySettings(const PolyphonySettings& settings) {
    const GraphHold hold(*this);
    ++graphEdits;
    polyphonySettings = settings;
    for (KernelLane& lane : lanes) {
        lane.setPolyphony(settings.polyphony);
        lane.voiceState.sameNoteRule = settings.sameNoteRule;
        lane.voiceState.priorityRule = settings.priorityRule;
    }
}

void DSPKernel::prepareModule(ModuleKernel* module) const {
    if (module != nullptr) module->allocateResources(sampleRate);
}

void DSPKernel::addModule(ModuleKernel* module) {
    ++graphEdits;
    modules[module->moduleAddress] = module;
    // The rendering plan lists every modulation link without allocating on the render thread.
    plannedSources.reserve(ModuleKernel::modulationSlotCount * (modules.size() + 1));
    module->setSampleRate(sampleRate);
    module->tempo = &tempo;
}

void DSPKernel::appendModule(ModuleKernel* module, std::size_t lane) {
    if (module == nullptr) return;
    // Delay lines and the like are allocated here, so the lock is held only for the append.
    prepareModule(module);
    const GraphHold hold(*this);
    if (lane >= lanes.size()) return;
    addModule(module);
    lanes[lane].appendModule(module);
}

void DSPKernel::insertModule(ModuleKernel* module, std::size_t lane, std::size_t position) {
    if (module == nullptr) return;
    prepareModule(module);
    const GraphHold hold(*this);
    if (lane >= lanes.size() || position > lanes[lane].moduleCount()) return;
    addModule(module);
    lanes[lane].insertModule(module, position);
}

void DSPKernel::removeModule(ModuleKernel* module, std::size_t lane) {
    const GraphHold hold(*this);
    ++graphEdits;
    if (module == nullptr || lane >= lanes.size()) return;
#ifndef NDEBUG
    // Modulators point into their targets' parameter records: every link to this module must
    // be gone before it leaves, or its adapter's release would leave them dangling. A modulator
    // driving its own parameters is the exception: its targets are cleared just below.
    for (const auto& [address, other] : modules) {
        if (other == module) continue;
        for (const KernelParameter* target : other->modulationTargets)
            assert(target < module->parameters.data() ||
                   target >= module->parameters.data() + module->parameters.size());
    }
#endif
    module->clearModulationTargets();
    if (!lanes[lane].removeModule(module)) return;
    modules.erase(module->moduleAddress);
}

void DSPKernel::moveModule(std::size_t fromLane, std::size_t fromPosition, std::size_t toLane,
                           std::size_t toPosition) {
    const GraphHold hold(*this);
    ++graphEdits;
    if (fromLane >= lanes.size() || toLane >= lanes.size()) return;
    if (fromLane == toLane) {
        lanes[fromLane].moveModule(fromPosition, toPosition);
        return;
    }
    ModuleKernel* module = lanes[fromLane].moduleAt(fromPosition);
    if (module == nullptr || toPosition > lanes[toLane].moduleCount()) return;
    lanes[fromLane].removeModule(module);
    lanes[toLane].insertModule(module, toPosition);
}

void DSPKernel::setModulationTarget(ModuleKernel* modulator, uint32_t slot,
                                    KernelParameter* target) {
    if (modulator == nullptr) return;
    const GraphHold hold(*this);
    modulator->setModulationTarget(slot, target);
}

void DSPKernel::removeModulationTarget(ModuleKernel* modulator, uint32_t slot) {
    if (modulator == nullptr) return;
    const GraphHold hold(*this);
    modulator->removeModulationTargetSlot(slot);
}

} // namespace vemo
