/*
 * Hosts an instrument unit on an audio output. sendMIDIEvent pushes messages onto the lock-free
 * queue from any thread. prepare sets up the unit's first output bus and its render resources for
 * the stream format. render, reached through renderThunk, moves the queued messages into a chain
 * of unit events and renders the buffer in slices of at most framesPerRender frames; until prepare
 * succeeds it writes silence.
 */
#include "platform/audioengine/AudioUnitMIDIInstrument.h"

#include "platform/audiounit/render/MIDIRelease.h"

#include <algorithm>

namespace vemo {

namespace {
// Casts the context set in renderCallback back to the instrument, which must outlive every render
// call the driver makes.
void renderThunk(void* context, float* const* channels, uint32_t channelCount, uint32_t frames) {
    static_cast<AudioUnitMIDIInstrument*>(context)->render(channels, channelCount, frames);
}
} // namespace

AudioUnitMIDIInstrument::AudioUnitMIDIInstrument(std::shared_ptr<AUAudioUnit> unit)
    : unit(std::move(unit)) {}

AudioUnitMIDIInstrument::~AudioUnitMIDIInstrument() = default;

// Status bytes 0x80–0xBF and 0xE0–0xEF carry two data bytes, and 0xC0–0xDF carry one. Of the
// system messages, only 0xF1–0xF3 carry data, so a status of 0xF8 gives 1.
uint8_t AudioUnitMIDIInstrument::messageLength(uint8_t status) {
    if (status < 0x80) return 1;
    if (status < 0xC0 || (status >= 0xE0 && status < 0xF0)) return 3;
    if (status < 0xE0) return 2;
    switch (status) {
    case 0xF1: // time code quarter frame
    case 0xF3: // song select
        return 2;
    case 0xF2: // song position
        return 3;
    default:
        return 1;
    }
}

void AudioUnitMIDIInstrument::sendMIDIEvent(uint8_t status, uint8_t data1, uint8_t data2) {
    // A full queue loses a note-on, never a release: that would leave its note sounding.
    if (!queue.push(QueuedMIDIEvent{status, data1, data2, messageLength(status)}) &&
        isMIDIRelease(status, data1, data2))
        queue.oweAllNotesOff(status & 0x0F);
}

std::optional<std::string> AudioUnitMIDIInstrument::prepare(const AudioStreamFormat& format) {
    // Cleared first, so any refusal below leaves render writing silence instead of calling the
    // unit.
    prepared = false;
    unit->deallocateRenderResources();
    AUAudioUnitBusArray* outputs = unit->outputBusses();
    if (outputs == nullptr || outputs->count() == 0)
        return std::string("The instrument has no output.");
    if (!isSupportedSampleRate(format.sampleRate))
        return "The instrument cannot play at " + sampleRateText(format.sampleRate) +
               ": it plays at rates from " + sampleRateText(minimumSampleRate) + " to " +
               sampleRateText(maximumSampleRate) + ".";
    // The unit gets mono or stereo only: a 6-channel device gives 2, and 0 channels give 1.
    const uint32_t channels = std::clamp<uint32_t>(format.channelCount, 1, 2);
    if (!(*outputs)[0].setFormat(AudioFormat{format.sampleRate, channels}))
        return "The instrument cannot play " + std::to_string(channels) + " channels at " +
               sampleRateText(format.sampleRate) + ".";
    const AUAudioUnitStatus status = unit->allocateRenderResources();
    if (status != noErr)
        return "The instrument could not allocate its render resources (" + std::to_string(status) +
               ").";
    // For example, a 1024-frame device buffer on a unit that allows 4096 frames renders in two
    // calls of 512.
    framesPerRender = std::min(unit->maximumFramesToRender(), maximumFramesPerRender);
    renderBlock = unit->internalRenderBlock();
    nextSampleTime = 0;
    // An empty render block leaves the instrument unprepared even though prepare reports success.
    prepared = static_cast<bool>(renderBlock);
    return std::nullopt;
}

AudioRenderCallback AudioUnitMIDIInstrument::renderCallback() {
    return AudioRenderCallback{renderThunk, this};
}

void AudioUnitMIDIInstrument::render(float* const* channels, uint32_t channelCount,
                                     uint32_t frameCount) {
    // The messages that arrived since the last buffer play at its first frame.
    std::size_t eventCount = 0;
    QueuedMIDIEvent queued;
    // Takes at most 256 events and links them in pop order; any surplus stays queued for the next
    // buffer.
    while (eventCount < events.size() && queue.pop(queued)) {
        AURenderEvent& e = events[eventCount];
        e.next = nullptr;
        e.eventSampleTime = nextSampleTime;
        e.eventType = AURenderEventType::midi;
        e.cable = 0;
        e.length = queued.length;
        e.data[0] = queued.status;
        e.data[1] = queued.data1;
        e.data[2] = queued.data2;
        if (eventCount > 0) events[eventCount - 1].next = &e;
        ++eventCount;
    }
    const AURenderEvent* pending = eventCount > 0 ? events.data() : nullptr;

    // Channels beyond what the buffer list holds are not handed to the unit and are zeroed below.
    const uint32_t buffers = std::min(channelCount, AudioBufferList::maxBuffers);
    for (uint32_t offset = 0; offset < frameCount;) {
        const AUAudioFrameCount frames = std::min(frameCount - offset, framesPerRender);
        AudioBufferList list;
        list.numberBuffers = buffers;
        for (uint32_t c = 0; c < buffers; ++c)
            list.buffers[c] = AudioBuffer{1, frames * 4, channels[c] + offset};
        AudioTimeStamp timestamp;
        timestamp.sampleTime = static_cast<double>(nextSampleTime);
        uint32_t flags = 0;
        const bool rendered = prepared && renderBlock(&flags, &timestamp, frames, 0, &list, pending,
                                                      nullptr) == noErr;
        // Events go with the first slice only, so later slices never replay them.
        pending = nullptr;
        for (uint32_t c = 0; c < channelCount; ++c)
            if (!rendered || c >= buffers) std::fill_n(channels[c] + offset, frames, 0.0f);
        // Sample time advances even when nothing was rendered, so it keeps counting the frames
        // delivered to the device.
        nextSampleTime += frames;
        offset += frames;
    }
}

} // namespace vemo
