#include "core/engine/DSPKernel.h"

#include "core/engine/VemoMath.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <functional>
#include <mutex>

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
} // namespace

DSPKernel::DSPKernel(std::size_t externalInputBuses, std::size_t externalOutputBuses) {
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
        std::lock_guard guard(graphLock);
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
    std::lock_guard guard(graphLock);
    sampleRate = rate;
    controlPeriod = static_cast<int>(rate / controlRate);
    for (auto& [address, module] : modules) {
        module->allocateResources(rate);
        module->setSampleRate(rate);
    }
}

void DSPKernel::setTempo(double bpm) {
    if (!std::isfinite(bpm)) return;
    tempo.store(std::clamp(bpm, minimumTempo, maximumTempo), std::memory_order_relaxed);
}

// ---- Rendering --------------------------------------------------------------------------------

void DSPKernel::processWithEvents(const AudioTimeStamp& timestamp, AUAudioFrameCount frameCount,
                                  const AURenderEvent* events) {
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
    applyPendingParameterEvents();
    if (renderSuspended)
        advanceClock(frames);
    else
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
        uint32_t n = std::min<uint32_t>(frames - done, RenderBlock::maxFrames);
        // A block ends at the frame that latches the display records.
        const uint32_t counter = controlCounter;
        const auto period = static_cast<uint32_t>(std::max(controlPeriod, 0));
        n = std::min(n, counter >= period ? 1u : period - counter + 1);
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
    KernelLane::BlockIO io;
    io.left = rowsLeft.data();
    io.right = rowsRight.data();
    io.pitch = rowsPitch.data();
    io.beat = blockBeats.data();
    io.engineBlock = engineBlockNumber;
    io.engineFrames = frames;
    io.midi = &midiRouter;
    auto laneIO = [&](std::size_t i) {
        KernelLane::BlockIO laneIO = io;
        laneIO.laneIndex = i;
        laneIO.audioInput = audioRouter.blockOf(audioRouter.laneInputs[i]);
        laneIO.audioOutput = audioRouter.blockOf(audioRouter.laneOutputs[i]);
        laneIO.stepped = laneStepped[i];
        laneIO.mayRest = idleSkipping && laneMayRest[i];
        return laneIO;
    };
    for (std::size_t g = 0; g < groupCount; ++g) {
        const uint16_t members = groupLanes[g];
        if (std::has_single_bit(members)) {
            const auto i = static_cast<std::size_t>(std::countr_zero(members));
            lanes[i].renderBlock(laneIO(i), 0, frames);
            continue;
        }
        // Lanes that feed each other within a frame: frame after frame, in lane order.
        std::array<KernelLane::BlockIO, maxLanes> ios;
        for (uint16_t m = members; m != 0; m &= m - 1) {
            const auto i = static_cast<std::size_t>(std::countr_zero(m));
            ios[i] = laneIO(i);
            ios[i].stepped = true;
        }
        for (int f = 0; f < frames; ++f)
            for (uint16_t m = members; m != 0; m &= m - 1) {
                const auto i = static_cast<std::size_t>(std::countr_zero(m));
                lanes[i].renderBlock(ios[i], f, f + 1);
            }
    }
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

bool DSPKernel::planIsStale() {
    uint64_t revisions = 0;
    for (const KernelLane& lane : lanes)
        for (std::size_t k = 0; k < lane.moduleCount(); ++k)
            revisions += lane.moduleAt(k)->targetsRevision;
    return graphEdits != plannedEdits || revisions != plannedRevisions;
}

// Rendering a block lane by lane gives exactly the results of rendering it sample by sample,
// lane after lane, as long as every lane renders after the lanes whose output of the same frame
// it takes: the lanes feeding the buses it reads, the modulators whose pushes reach it. A
// modulator that runs after its target in lane order reaches it one frame later, which a block
// keeps when the modulator's lane renders its block first; a lane that reads a bus before a
// later lane writes it must render first, so it keeps hearing nothing of it. Sums of three or
// more contributions (bus writers, modulators of one parameter) keep their order, so every
// rounding stays the same. Lanes caught in a cycle of these constraints render interleaved,
// frame by frame; a lane with a modulator after its own target, or with a module that makes
// MIDI, renders its own frames one by one.
void DSPKernel::planRendering() {
    const std::size_t n = lanes.size();
    std::array<uint32_t, maxLanes> after{}; // bit v of after[u]: v renders after u
    auto edge = [&](std::size_t u, std::size_t v) {
        if (u != v) after[u] |= uint32_t{1} << v;
    };

    // Routing: readers against the writers of their bus.
    auto routingEdges = [&](auto& inputs, auto& outputs, std::size_t orderedFrom) {
        for (std::size_t v = 0; v < n; ++v) {
            if (inputs[v] == nullptr) continue;
            for (std::size_t u = 0; u < n; ++u)
                if (u != v && outputs[u] == inputs[v]) u < v ? edge(u, v) : edge(v, u);
        }
        // Writers of one destination keep their order when the order can tell.
        for (std::size_t u = 0; u < n; ++u) {
            if (outputs[u] == nullptr) continue;
            std::size_t writers = 0;
            for (std::size_t w = 0; w < n; ++w) writers += outputs[w] == outputs[u] ? 1 : 0;
            if (writers < orderedFrom) continue;
            for (std::size_t w = u + 1; w < n; ++w)
                if (outputs[w] == outputs[u]) {
                    edge(u, w);
                    break;
                }
        }
    };
    routingEdges(audioRouter.laneInputs, audioRouter.laneOutputs, 3);
    routingEdges(midiRouter.laneInputs, midiRouter.laneOutputs, 2);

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
                std::size_t b = 0, q = 0;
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
                if (!found) continue;
                if (b == a) {
                    if (delayed) laneStepped[a] = true;
                } else {
                    edge(a, b);
                }
                if (plannedSources.size() < plannedSources.capacity())
                    plannedSources.push_back(PlannedSource{t, a, p, delayed});
            }
        }
    // Three or more contributions to one parameter add up in the order they arrive sample by
    // sample: first those of the frame before (delayed), then those of the frame itself, each
    // in lane and module order.
    const std::size_t sources = plannedSources.size();
    for (std::size_t i = 0; i < sources; ++i) {
        std::size_t count = 0;
        for (std::size_t j = 0; j < sources; ++j)
            count += plannedSources[j].target == plannedSources[i].target ? 1 : 0;
        if (count < 3) continue;
        auto before = [](const PlannedSource& x, const PlannedSource& y) {
            if (x.delayed != y.delayed) return x.delayed;
            return x.lane != y.lane ? x.lane < y.lane : x.position < y.position;
        };
        // The next contribution after source i.
        const PlannedSource* next = nullptr;
        for (std::size_t j = 0; j < sources; ++j) {
            const PlannedSource& c = plannedSources[j];
            if (j == i || c.target != plannedSources[i].target) continue;
            if (!before(plannedSources[i], c)) continue;
            if (next == nullptr || before(c, *next)) next = &c;
        }
        if (next != nullptr) edge(plannedSources[i].lane, next->lane);
    }

    // Lanes that must follow each other both ways share a group.
    std::array<uint32_t, maxLanes> reach = after;
    for (std::size_t k = 0; k < n; ++k)
        for (std::size_t u = 0; u < n; ++u)
            if (reach[u] >> k & 1) reach[u] |= reach[k];
    uint32_t placed = 0;
    groupCount = 0;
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
            groupLanes[groupCount++] = static_cast<uint16_t>(group);
            placed |= group;
            break;
        }
    }

    plannedEdits = graphEdits;
    uint64_t revisions = 0;
    for (const KernelLane& lane : lanes)
        for (std::size_t k = 0; k < lane.moduleCount(); ++k)
            revisions += lane.moduleAt(k)->targetsRevision;
    plannedRevisions = revisions;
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
    std::lock_guard guard(graphLock);
    for (KernelLane& lane : lanes) lane.reset();
}

bool DSPKernel::insertLane(ModuleLaneType laneType, std::size_t index) {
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
    ++graphEdits;
    if (index >= lanes.size()) return;
    lanes[index].removeAllModules(modules);
    lanes.erase(lanes.begin() + static_cast<std::ptrdiff_t>(index));
    midiRouter.removeLaneSlot(index);
    audioRouter.removeLaneSlot(index);
}

void DSPKernel::moveLane(std::size_t from, std::size_t to) {
    ++graphEdits;
    if (from >= lanes.size() || to >= lanes.size() || from == to) return;
    KernelLane moved = std::move(lanes[from]);
    lanes.erase(lanes.begin() + static_cast<std::ptrdiff_t>(from));
    lanes.insert(lanes.begin() + static_cast<std::ptrdiff_t>(to), std::move(moved));
    midiRouter.moveLaneSlot(from, to);
    audioRouter.moveLaneSlot(from, to);
}

void DSPKernel::removeAllLanes() {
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
    ++graphEdits;
    if (lane >= lanes.size()) return;
    lanes[lane].setLaneType(laneType, polyphony);
    clearUnusedRouting(lane, laneType);
    resetVoiceAllocation();
}

void DSPKernel::setLaneInput(std::size_t lane, const LaneRouting& routing) {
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
    ++graphEdits;
    if (lane >= lanes.size()) return;
    if (lanes[lane].laneType == ModuleLaneType::midi)
        midiRouter.setLaneOutput(lane, routing);
    else
        audioRouter.setLaneOutput(lane, routing);
}

void DSPKernel::setPolyphonySettings(const PolyphonySettings& settings) {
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
    if (module == nullptr || lane >= lanes.size()) return;
    addModule(module);
    lanes[lane].appendModule(module);
}

void DSPKernel::insertModule(ModuleKernel* module, std::size_t lane, std::size_t position) {
    if (module == nullptr) return;
    prepareModule(module);
    std::lock_guard guard(graphLock);
    if (lane >= lanes.size() || position > lanes[lane].moduleCount()) return;
    addModule(module);
    lanes[lane].insertModule(module, position);
}

void DSPKernel::removeModule(ModuleKernel* module, std::size_t lane) {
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

void DSPKernel::removeModulationTarget(ModuleKernel* modulator, uint32_t slot) {
    if (modulator == nullptr) return;
    std::lock_guard guard(graphLock);
    modulator->removeModulationTargetSlot(slot);
}

} // namespace vemo
