/*
 * Stands in for a host around an ObjCAudioUnit. allocate() hands the unit callbacks whose context
 * is the harness. render() builds the output list, timestamp and pull block for each call and
 * advances the running sample time. Graph edits go through DSPKernel::edit. The destructor either
 * empties a graph the harness made or detaches its callbacks from a hosted unit.
 */
#include "tests/support/RenderHarness.h"

#include <algorithm>
#include <cstdlib>

namespace vemo::test {

namespace {

// Fills only tempo and beat from the harness fields and leaves the other outputs untouched; an
// output pointer that is null is skipped.
bool musicalContext(void* context, double* tempo, double*, int64_t*, double* beat, int64_t*,
                    double*) {
    auto& h = *static_cast<RenderHarness*>(context);
    if (tempo) *tempo = h.hostTempo;
    if (beat) *beat = h.hostBeat;
    return true;
}

bool transportState(void* context, uint32_t* flags, double*, double* start, double* end) {
    auto& h = *static_cast<RenderHarness*>(context);
    if (flags) *flags = h.transportFlags;
    if (start) *start = h.hostCycleStart;
    if (end) *end = h.hostCycleEnd;
    return true;
}

AUAudioUnitStatus midiOutput(void* context, int64_t time, uint8_t cable, int64_t length,
                             const uint8_t* bytes) {
    auto& h = *static_cast<RenderHarness*>(context);
    h.sentMIDI.push_back(SentMIDI{time, cable, std::vector<uint8_t>(bytes, bytes + length)});
    return noErr;
}

AUAudioUnitStatus pullInput(void* context, uint32_t*, const AudioTimeStamp*,
                            AUAudioFrameCount frames, int64_t bus, AudioBufferList* list) {
    auto& h = *static_cast<RenderHarness*>(context);
    // Bus 0 pulls the effect input, any other bus the side chain. Buffers grow with zeros to the
    // frame count and never shrink, so a 4-frame input pulled for 8 frames gives its 4 samples and
    // then 4 zeros.
    std::vector<float>& left = bus == 0 ? h.inputLeft : h.sideChainLeft;
    std::vector<float>& right = bus == 0 ? h.inputRight : h.sideChainRight;
    left.resize(std::max<std::size_t>(left.size(), frames), 0.0f);
    // An empty right channel makes the pull mono, matching the one-channel format that allocate()
    // gave that bus.
    list->numberBuffers = right.empty() ? 1 : 2;
    list->buffers[0].data = left.data();
    if (!right.empty()) {
        right.resize(std::max<std::size_t>(right.size(), frames), 0.0f);
        list->buffers[1].data = right.data();
    }
    return noErr;
}

} // namespace

RenderHarness::RenderHarness(FourCharCode componentType, double sampleRate)
    : unit(std::make_shared<ObjCAudioUnit>(
          AudioComponentDescription{componentType, fourCharCode("VemO"), fourCharCode("TVRN")})) {
    allocate(sampleRate);
    kernel().setRenderThreads(renderThreadsFromEnvironment());
    kernel().shareEveryBlock = true;
}

RenderHarness::RenderHarness(std::shared_ptr<ObjCAudioUnit> hostedUnit, double sampleRate)
    : unit(std::move(hostedUnit)), ownsGraph(false) {
    allocate(sampleRate);
    kernel().setRenderThreads(renderThreadsFromEnvironment());
    kernel().shareEveryBlock = true;
}

std::size_t RenderHarness::renderThreadsFromEnvironment() {
    const std::size_t threads =
        RenderWorkers::parseRenderThreads(std::getenv("VEMO_RENDER_THREADS"));
    return threads > 0 ? threads : 1;
}

RenderHarness::~RenderHarness() {
    // Kernels leave the graph before their adapters go.
    if (ownsGraph) {
        locked([](DSPKernel& k) { k.removeAllLanes(); });
        return;
    }
    // The unit outlives the harness: nothing of it may call back into the harness.
    unit->deallocateRenderResources();
    unit->musicalContextBlock = {};
    unit->transportStateBlock = {};
    unit->midiOutputEventBlock = {};
}

AUAudioUnitStatus RenderHarness::allocate(double sampleRate) {
    unit->deallocateRenderResources();
    // The context and transport callbacks are installed only when their flags are set; the flags
    // are read here alone, so changing them takes effect at the next allocate().
    unit->musicalContextBlock = {hasMusicalContext ? musicalContext : nullptr, this};
    unit->transportStateBlock = {hasTransport ? transportState : nullptr, this};
    unit->midiOutputEventBlock = {midiOutput, this};
    (*unit->outputBusses())[0].setFormat(AudioFormat{sampleRate, 2});
    if (AUAudioUnitBusArray* inputs = unit->inputBusses())
        for (std::size_t i = 0; i < inputs->count(); ++i)
            (*inputs)[i].setFormat(AudioFormat{sampleRate, right(i) ? 2u : 1u});
    return unit->allocateRenderResources();
}

bool RenderHarness::right(std::size_t bus) const {
    return bus == 0 ? !inputRight.empty() : !sideChainRight.empty();
}

AUAudioUnitStatus RenderHarness::render(AUAudioFrameCount frames,
                                        std::vector<AURenderEvent> events) {
    // Links the events into the list the render block walks; the vector is held by value, so the
    // links stay valid for this call.
    for (std::size_t i = 0; i + 1 < events.size(); ++i) events[i].next = &events[i + 1];
    if (!events.empty()) events.back().next = nullptr;

    outputLeft.assign(frames, 0.0f);
    outputRight.assign(frames, 0.0f);
    // Reset on every call so no pointer from a previous render carries over; with
    // nullOutputBuffers the data stays null for the unit to fill.
    lastOutputList = AudioBufferList{};
    lastOutputList.numberBuffers = outputBufferCount;
    if (!nullOutputBuffers) {
        lastOutputList.buffers[0].data = outputLeft.data();
        if (outputBufferCount > 1) lastOutputList.buffers[1].data = outputRight.data();
    }
    AudioTimeStamp timestamp;
    // A one-shot override: it is cleared right after use while sampleTime still advances by
    // frames, so the next render goes back to the running count.
    timestamp.sampleTime = hostSampleTime.value_or(static_cast<double>(sampleTime));
    hostSampleTime.reset();
    const AURenderPullInputBlock pull{provideInput ? pullInput : nullptr, this};
    uint32_t flags = 0;
    const AUAudioUnitStatus status =
        unit->internalRenderBlock()(&flags, &timestamp, frames, 0, &lastOutputList,
                                    events.empty() ? nullptr : events.data(), &pull);
    if (nullOutputBuffers && status == noErr) {
        // Copy what the unit rendered into its own (or the input's) buffers.
        for (uint32_t c = 0; c < std::min(outputBufferCount, 2u); ++c) {
            const auto* data = static_cast<const float*>(lastOutputList.buffers[c].data);
            if (data) std::copy_n(data, frames, (c == 0 ? outputLeft : outputRight).begin());
        }
    }
    sampleTime += frames;
    return status;
}

void RenderHarness::locked(const std::function<void(DSPKernel&)>& edit) {
    kernel().edit(edit);
}

std::size_t RenderHarness::addLane(ModuleLaneType type, LaneRouting input, LaneRouting output) {
    std::size_t index = 0;
    locked([&](DSPKernel& k) {
        index = k.laneCount();
        k.insertLane(type, index);
    });
    locked([&](DSPKernel& k) { k.setLaneInput(index, input); });
    locked([&](DSPKernel& k) { k.setLaneOutput(index, output); });
    return index;
}

ModuleKernel& RenderHarness::adopt(std::unique_ptr<ModuleKernel> kernel) {
    // Numbers start at 1 and sit in the upper 32 bits, so the first adopted kernel gets 1 << 32 =
    // 4294967296 and the next 8589934592.
    kernel->moduleAddress = uint64_t(nextModuleNumber++) << 32;
    adapters.push_back(std::make_unique<ModuleAdapter>(std::move(kernel)));
    return *adapters.back()->kernel();
}

AURenderEvent RenderHarness::midiEvent(int64_t time, std::initializer_list<uint8_t> bytes,
                                       uint8_t cable) {
    AURenderEvent e;
    e.eventSampleTime = time;
    e.eventType = AURenderEventType::midi;
    e.cable = cable;
    // length keeps the full byte count but only the first three bytes are stored, so four bytes
    // give length 4 with three data bytes.
    e.length = static_cast<uint16_t>(bytes.size());
    std::size_t i = 0;
    for (uint8_t b : bytes)
        if (i < 3) e.data[i++] = b;
    return e;
}

AURenderEvent RenderHarness::parameterEvent(int64_t time, uint64_t address, float value,
                                            AUAudioFrameCount rampFrames) {
    AURenderEvent e;
    e.eventSampleTime = time;
    e.eventType = rampFrames > 0 ? AURenderEventType::parameterRamp : AURenderEventType::parameter;
    e.parameterAddress = address;
    e.value = value;
    e.rampDurationSampleFrames = rampFrames;
    return e;
}

} // namespace vemo::test
