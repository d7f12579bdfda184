#include "core/engine/DSPKernel.h"

#include "core/engine/VemoMath.h"

#include <algorithm>
#include <cassert>
#include <cmath>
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
    if (!(rate > 0.0) || !std::isfinite(rate)) return;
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
    for (AUAudioFrameCount i = 0; i < frames; ++i) {
        renderFrame(bufferOffset + i);
        advanceClock(1);
    }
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
    if (index >= lanes.size()) return;
    lanes[index].removeAllModules(modules);
    lanes.erase(lanes.begin() + static_cast<std::ptrdiff_t>(index));
    midiRouter.removeLaneSlot(index);
    audioRouter.removeLaneSlot(index);
}

void DSPKernel::moveLane(std::size_t from, std::size_t to) {
    if (from >= lanes.size() || to >= lanes.size() || from == to) return;
    KernelLane moved = std::move(lanes[from]);
    lanes.erase(lanes.begin() + static_cast<std::ptrdiff_t>(from));
    lanes.insert(lanes.begin() + static_cast<std::ptrdiff_t>(to), std::move(moved));
    midiRouter.moveLaneSlot(from, to);
    audioRouter.moveLaneSlot(from, to);
}

void DSPKernel::removeAllLanes() {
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
    if (lane >= lanes.size()) return;
    lanes[lane].setLaneType(laneType, polyphony);
    clearUnusedRouting(lane, laneType);
    resetVoiceAllocation();
}

void DSPKernel::setLaneInput(std::size_t lane, const LaneRouting& routing) {
    if (lane >= lanes.size()) return;
    if (lanes[lane].laneType == ModuleLaneType::audio) {
        audioRouter.setLaneInput(lane, routing);
    } else {
        resetVoiceAllocation();
        midiRouter.setLaneInput(lane, routing);
    }
}

void DSPKernel::setLaneOutput(std::size_t lane, const LaneRouting& routing) {
    if (lane >= lanes.size()) return;
    if (lanes[lane].laneType == ModuleLaneType::midi)
        midiRouter.setLaneOutput(lane, routing);
    else
        audioRouter.setLaneOutput(lane, routing);
}

void DSPKernel::setPolyphonySettings(const PolyphonySettings& settings) {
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
    modules[module->moduleAddress] = module;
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
