/*
 * Builds the audio unit's kernel and buses for instrument, effect or MIDI processor, chosen from
 * the component type, and gathers pointers to them in a render context. allocateRenderResources
 * sizes each buffered bus to the host's maximum frame count and re-initialises the kernel with the
 * host's blocks and output format; deallocateRenderResources frees the buffers again.
 * internalRenderBlock gives the host a plain function plus that context, so rendering never goes
 * through the unit object. Each render function checks allocation and frame count, pulls inputs
 * into the buses' buffers, points the kernel's audio router at input and output buffers and runs
 * the kernel.
 */
#include "core/engine/ObjCAudioUnit.h"

#include "core/engine/ScopedFlushDenormals.h"

#include <algorithm>
#include <stdexcept>

namespace vemo {

// ---- Buses ------------------------------------------------------------------------------------

void BufferedAudioBus::init(const AudioFormat& format, uint32_t maximumChannels) {
    bus = std::make_unique<AUAudioUnitBus>(format);
    bus->maximumChannelCount = maximumChannels;
    // A freshly made bus thus starts with no storage and maxFrames 0, which the render functions
    // read as uninitialised.
    deallocateRenderResources();
}

void BufferedAudioBus::allocateRenderResources(AUAudioFrameCount frames) {
    maxFrames = frames;
    // Storage for two channels whatever the format, so a host that asks for the second
    // channel of a mono bus never reads past the buffer.
    pcmBuffer.assign(static_cast<std::size_t>(frames) * 2, 0.0f);
    // Only one or two buffers are described: a format with more channels still gets two, and zero
    // channels gets one.
    const uint32_t channels = std::clamp<uint32_t>(bus->format().channelCount, 1, 2);
    originalAudioBufferList = AudioBufferList{};
    originalAudioBufferList.numberBuffers = channels;
    for (uint32_t c = 0; c < channels; ++c)
        originalAudioBufferList.buffers[c] = AudioBuffer{1, frames * 4, channel(c)};
    // The original list is kept so each pull can restore the pointers and sizes that the mutable
    // copy may have lost.
    mutableAudioBufferList = originalAudioBufferList;
}

void BufferedAudioBus::deallocateRenderResources() {
    maxFrames = 0;
    pcmBuffer.clear();
    pcmBuffer.shrink_to_fit();
    originalAudioBufferList = AudioBufferList{};
    mutableAudioBufferList = AudioBufferList{};
}

float* BufferedAudioBus::channel(uint32_t index) {
    if (pcmBuffer.empty()) return nullptr;
    // Any index above 1 maps to the second channel, so channel(5) equals channel(1); before
    // allocation the result is null.
    return pcmBuffer.data() + static_cast<std::size_t>(std::min(index, 1u)) * maxFrames;
}

// Runs before every pull because a previous pull may have replaced the data pointers or shrunk the
// byte sizes in the mutable list.
void BufferedInputBus::prepareInputBufferList() {
    mutableAudioBufferList.numberBuffers = originalAudioBufferList.numberBuffers;
    for (uint32_t i = 0; i < originalAudioBufferList.numberBuffers; ++i) {
        mutableAudioBufferList.buffers[i].data = originalAudioBufferList.buffers[i].data;
        mutableAudioBufferList.buffers[i].numberChannels =
            originalAudioBufferList.buffers[i].numberChannels;
        // Offers the full capacity, not just the frames about to be pulled.
        mutableAudioBufferList.buffers[i].dataByteSize = maxFrames * 4;
    }
}

AUAudioUnitStatus BufferedInputBus::pullInput(uint32_t* actionFlags,
                                              const AudioTimeStamp* timestamp,
                                              AUAudioFrameCount frameCount, int64_t busNumber,
                                              const AURenderPullInputBlock* pullInputBlock) {
    // A null or empty pull block fails before the list is touched.
    if (pullInputBlock == nullptr || !*pullInputBlock) return kAudioUnitErr_NoConnection;
    prepareInputBufferList();
    return pullInputBlock->function(pullInputBlock->context, actionFlags, timestamp, frameCount,
                                    busNumber, &mutableAudioBufferList);
}

void BufferedOutputBus::prepareOutputBufferList(AudioBufferList* outputList,
                                                AUAudioFrameCount frameCount, bool zeroFill) {
    // Clamped so a list claiming more buffers than the struct holds is never indexed past its
    // array.
    const uint32_t buffers = std::min(outputList->numberBuffers, AudioBufferList::maxBuffers);
    for (uint32_t i = 0; i < buffers; ++i) {
        AudioBuffer& b = outputList->buffers[i];
        b.numberChannels = 1;
        b.dataByteSize = frameCount * 4;
        // Host buffers keep their own data; only null ones get the bus's storage, and indices 2
        // and above share channel 1.
        if (b.data == nullptr) b.data = channel(i);
        // Zeroing covers host buffers too, so every output buffer starts silent.
        if (zeroFill && b.data != nullptr)
            std::fill_n(static_cast<float*>(b.data), frameCount, 0.0f);
    }
}

// ---- Render functions -------------------------------------------------------------------------

namespace {

using Context = ObjCAudioUnit::RenderContext;

float* bufferData(const AudioBufferList* list, uint32_t index) {
    // A null list or an index beyond its buffers gives null, e.g. the right channel of a
    // one-buffer output list.
    if (list == nullptr || index >= std::min(list->numberBuffers, AudioBufferList::maxBuffers))
        return nullptr;
    return static_cast<float*>(list->buffers[index].data);
}

/// Points the engine's output bus 0 at the host's buffers: a list of one buffer takes the left
/// channel only.
void connectOutput(DSPKernel& kernel, AudioBufferList* outputData) {
    AudioRouter& router = kernel.audioRouter;
    if (router.outputLeft.empty()) return;
    router.outputLeft[0] = bufferData(outputData, 0);
    router.outputRight[0] = bufferData(outputData, 1);
}

/// Points an engine input bus at a pulled list; a mono list feeds both channels.
void connectInput(DSPKernel& kernel, std::size_t bus, const AudioBufferList& list,
                  int channelCount) {
    AudioRouter& router = kernel.audioRouter;
    if (bus >= router.inputLeft.size()) return;
    const float* left = bufferData(&list, 0);
    const float* right = channelCount == 1 ? nullptr : bufferData(&list, 1);
    router.inputLeft[bus] = left;
    // With one channel, or no second buffer, both router sides get the same pointer.
    router.inputRight[bus] = right != nullptr ? right : left;
}

void render(DSPKernel& kernel, const AudioTimeStamp* timestamp, AUAudioFrameCount frameCount,
            const AURenderEvent* events) {
    ScopedFlushDenormals flushDenormals;
    // Callers check the timestamp for null before this dereference.
    kernel.processWithEvents(*timestamp, frameCount, events);
}

AUAudioUnitStatus renderInstrument(void* context, uint32_t*, const AudioTimeStamp* timestamp,
                                   AUAudioFrameCount frameCount, int64_t,
                                   AudioBufferList* outputData, const AURenderEvent* events,
                                   const AURenderPullInputBlock*) {
    auto& c = *static_cast<Context*>(context);
    // maxFrames 0 means render resources are not allocated, so no buffer may be used.
    if (c.output->maxFrames == 0) return kAudioUnitErr_Uninitialized;
    // E.g. resources sized for 512 frames and a request for 1024 fail here instead of overrunning
    // the buses.
    if (frameCount > c.output->maxFrames) return kAudioUnitErr_TooManyFramesToProcess;
    if (outputData == nullptr || timestamp == nullptr) return kAudioUnitErr_NoConnection;
    c.output->prepareOutputBufferList(outputData, frameCount, true);
    connectOutput(*c.kernel, outputData);
    render(*c.kernel, timestamp, frameCount, events);
    return noErr;
}

AUAudioUnitStatus renderEffect(void* context, uint32_t* actionFlags,
                               const AudioTimeStamp* timestamp, AUAudioFrameCount frameCount,
                               int64_t, AudioBufferList* outputData, const AURenderEvent* events,
                               const AURenderPullInputBlock* pullInputBlock) {
    auto& c = *static_cast<Context*>(context);
    if (c.input->maxFrames == 0) return kAudioUnitErr_Uninitialized;
    if (frameCount > c.input->maxFrames) return kAudioUnitErr_TooManyFramesToProcess;
    if (outputData == nullptr || timestamp == nullptr) return kAudioUnitErr_NoConnection;
    // Bus 0 is pulled first, then the side chain on bus 1 through the same pull block; the first
    // failing status is returned unchanged.
    AUAudioUnitStatus status =
        c.input->pullInput(actionFlags, timestamp, frameCount, 0, pullInputBlock);
    if (status != noErr) return status;
    status = c.sideChain->pullInput(actionFlags, timestamp, frameCount, 1, pullInputBlock);
    if (status != noErr) return status;

    const AudioBufferList& input = c.input->mutableAudioBufferList;
    // Null data in the first output buffer asks for in-place rendering: every output buffer then
    // points at the pulled input, or at the bus's own storage where the input has no buffer.
    if (outputData->numberBuffers > 0 && outputData->buffers[0].data == nullptr) {
        // Render in place into the pulled input.
        const uint32_t buffers = std::min(outputData->numberBuffers, AudioBufferList::maxBuffers);
        for (uint32_t i = 0; i < buffers; ++i) {
            float* data = bufferData(&input, i);
            outputData->buffers[i].data = data != nullptr ? data : c.input->channel(i);
            outputData->buffers[i].dataByteSize = frameCount * 4;
        }
    }
    // The kernel's channel counts, taken from the bus formats at allocation, decide whether each
    // input is treated as mono.
    connectInput(*c.kernel, 0, input, c.kernel->inputChannelCount);
    connectInput(*c.kernel, 1, c.sideChain->mutableAudioBufferList,
                 c.kernel->sideChainChannelCount);
    connectOutput(*c.kernel, outputData);
    render(*c.kernel, timestamp, frameCount, events);
    return noErr;
}

AUAudioUnitStatus renderMIDIProcessor(void* context, uint32_t* actionFlags,
                                      const AudioTimeStamp* timestamp, AUAudioFrameCount frameCount,
                                      int64_t, AudioBufferList*, const AURenderEvent* events,
                                      const AURenderPullInputBlock* pullInputBlock) {
    auto& c = *static_cast<Context*>(context);
    if (c.input->maxFrames == 0) return kAudioUnitErr_Uninitialized;
    if (frameCount > c.input->maxFrames) return kAudioUnitErr_TooManyFramesToProcess;
    if (timestamp == nullptr) return kAudioUnitErr_NoConnection;
    // Bus 0 is pulled, but no audio is connected to the kernel's router; only the events reach the
    // kernel.
    const AUAudioUnitStatus status =
        c.input->pullInput(actionFlags, timestamp, frameCount, 0, pullInputBlock);
    if (status != noErr) return status;
    render(*c.kernel, timestamp, frameCount, events);
    return noErr;
}

} // namespace

// ---- The unit ---------------------------------------------------------------------------------

std::optional<int64_t> ObjCAudioUnit::unitTypeFor(FourCharCode componentType) {
    // Maps the three supported component types to unit types; anything else gives no value.
    switch (componentType) {
    case kAudioUnitType_MusicDevice:
        return instrument;
    case kAudioUnitType_MusicEffect:
        return effect;
    case kAudioUnitType_MIDIProcessor:
        return midiProcessor;
    default:
        return std::nullopt;
    }
}

namespace {
int64_t checkedUnitType(const AudioComponentDescription& description) {
    const auto type = ObjCAudioUnit::unitTypeFor(description.componentType);
    // Throwing from the member initialiser stops construction before any bus or kernel exists.
    if (!type)
        throw std::invalid_argument("unsupported component type " +
                                    fourCharCodeString(description.componentType));
    return *type;
}
} // namespace

ObjCAudioUnit::ObjCAudioUnit(const AudioComponentDescription& description)
    : AUAudioUnit(description), type(checkedUnitType(description)) {
    // Stereo at the default rate serves until allocateRenderResources reads the formats the host
    // set.
    const AudioFormat format{defaultSampleRate, 2};
    switch (type) {
    case instrument:
        // Instrument: no input buses and a buffered output bus, so host output buffers without
        // data can be filled from the bus.
        engine = std::make_unique<DSPKernel>(0, 1);
        bufferedOutputBus.init(format, 2);
        outputBus = bufferedOutputBus.bus.get();
        inputBusArray = std::make_unique<AUAudioUnitBusArray>(AUAudioUnitBusArray::BusType::input,
                                                              std::vector<AUAudioUnitBus*>{});
        break;
    case effect:
        // Effect: main and side-chain inputs are buffered for pulling; the output bus is plain
        // because output data comes from the host or from the pulled input.
        engine = std::make_unique<DSPKernel>(2, 1);
        bufferedInputBus.init(format, 2);
        sideChainBus.init(format, 2);
        plainOutputBus = std::make_unique<AUAudioUnitBus>(format);
        outputBus = plainOutputBus.get();
        inputBusArray = std::make_unique<AUAudioUnitBusArray>(
            AUAudioUnitBusArray::BusType::input,
            std::vector<AUAudioUnitBus*>{bufferedInputBus.bus.get(), sideChainBus.bus.get()});
        break;
    default:
        // MIDI processor: one buffered input for pulling and a plain output bus.
        engine = std::make_unique<DSPKernel>(0, 0);
        bufferedInputBus.init(format, 2);
        plainOutputBus = std::make_unique<AUAudioUnitBus>(format);
        outputBus = plainOutputBus.get();
        inputBusArray = std::make_unique<AUAudioUnitBusArray>(
            AUAudioUnitBusArray::BusType::input,
            std::vector<AUAudioUnitBus*>{bufferedInputBus.bus.get()});
        break;
    }
    outputBusArray = std::make_unique<AUAudioUnitBusArray>(AUAudioUnitBusArray::BusType::output,
                                                           std::vector<AUAudioUnitBus*>{outputBus});
    const int channels = static_cast<int>(format.channelCount);
    // The host's blocks are not known yet, so the kernel starts with empty ones; side-chain
    // channels are given only to an effect.
    engine->init(channels, type == effect ? channels : 0, channels, {}, {}, {}, format.sampleRate);
    sampleRateInteger = static_cast<int64_t>(format.sampleRate);
    // The context points at members of this unit, and the render functions reach the kernel and
    // buses only through it.
    renderContext =
        RenderContext{engine.get(), &bufferedInputBus, &sideChainBus, &bufferedOutputBus};
}

ObjCAudioUnit::~ObjCAudioUnit() {
    // The host's blocks go first. The kernels in the graph may already be gone with the model
    // that owned them, so nothing here may touch a module.
    if (engine) {
        engine->musicalContextBlock = {};
        engine->transportStateBlock = {};
        engine->midiRouter.midiOutputBlock = {};
    }
}

AUAudioUnitStatus ObjCAudioUnit::allocateRenderResources() {
    const AUAudioUnitStatus status = AUAudioUnit::allocateRenderResources();
    if (status != noErr) return status;
    const AUAudioFrameCount frames = maximumFramesToRender();
    // Instrument and MIDI processor kernels are initialised with no input or side-chain channels.
    int inputChannels = 0, sideChainChannels = 0;
    switch (type) {
    case instrument:
        bufferedOutputBus.allocateRenderResources(frames);
        break;
    case effect:
        bufferedInputBus.allocateRenderResources(frames);
        sideChainBus.allocateRenderResources(frames);
        inputChannels = static_cast<int>(bufferedInputBus.bus->format().channelCount);
        sideChainChannels = static_cast<int>(sideChainBus.bus->format().channelCount);
        break;
    default:
        bufferedInputBus.allocateRenderResources(frames);
        break;
    }
    const AudioFormat& outputFormat = outputBus->format();
    // Re-initialises the kernel with the formats the host set and its blocks for musical context,
    // transport state and MIDI output.
    engine->init(inputChannels, sideChainChannels, static_cast<int>(outputFormat.channelCount),
                 musicalContextBlock, transportStateBlock, midiOutputEventBlock,
                 outputFormat.sampleRate);
    // Lanes are reset after re-initialisation so they start fresh at the new format.
    engine->resetLanes();
    // Truncates the rate, e.g. 48000.0 becomes 48000.
    sampleRateInteger = static_cast<int64_t>(outputFormat.sampleRate);
    return noErr;
}

void ObjCAudioUnit::deallocateRenderResources() {
    AUAudioUnit::deallocateRenderResources();
    // All three buses are freed whatever the type; a bus that was never allocated simply returns
    // to empty.
    bufferedOutputBus.deallocateRenderResources();
    bufferedInputBus.deallocateRenderResources();
    sideChainBus.deallocateRenderResources();
}

void ObjCAudioUnit::reset() {
    AUAudioUnit::reset();
    engine->resetLanes();
}

AUInternalRenderBlock ObjCAudioUnit::internalRenderBlock() {
    AUInternalRenderBlock block;
    // The context is the member renderContext, not the unit itself.
    block.context = &renderContext;
    switch (type) {
    case instrument:
        block.function = renderInstrument;
        break;
    case effect:
        block.function = renderEffect;
        break;
    default:
        block.function = renderMIDIProcessor;
        break;
    }
    return block;
}

} // namespace vemo
