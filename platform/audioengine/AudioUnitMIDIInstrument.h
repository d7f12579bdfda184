#pragma once

#include "platform/audioengine/AudioDriver.h"
#include "platform/audioengine/MIDIEventQueue.h"
#include "platform/audiounit/render/AUAudioUnit.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace vemo {

/// The node through which an application hosts an instrument unit on its audio output. It takes
/// MIDI from any thread without waiting, and on the device's thread hands it to the unit at the
/// start of the next buffer, then renders the buffer through the unit's render block in calls of
/// at most maximumFramesPerRender frames.
class AudioUnitMIDIInstrument {
public:
    /// Events queued between two device buffers; more are dropped.
    static constexpr std::size_t queueCapacity = 1024;
    /// Events handed to the unit with one device buffer; the rest wait for the next one.
    static constexpr std::size_t maximumEventsPerBuffer = 256;
    /// Largest render call, whatever the device's buffer.
    static constexpr AUAudioFrameCount maximumFramesPerRender = 512;

    explicit AudioUnitMIDIInstrument(std::shared_ptr<AUAudioUnit> unit);
    ~AudioUnitMIDIInstrument();
    AudioUnitMIDIInstrument(const AudioUnitMIDIInstrument&) = delete;
    AudioUnitMIDIInstrument& operator=(const AudioUnitMIDIInstrument&) = delete;

    AUAudioUnit& audioUnit() const { return *unit; }

    /// Any thread: queues a message of 1 to 3 bytes, its length taken from the status byte.
    /// With the queue full it is dropped, but for a release (isMIDIRelease), which becomes an
    /// All Notes Off for its channel.
    void sendMIDIEvent(uint8_t status, uint8_t data1, uint8_t data2 = 0);
    /// Number of bytes of a message with this status (1 for a data byte).
    static uint8_t messageLength(uint8_t status);

    /// Not while a stream renders: allocates the unit's render resources for the stream's rate
    /// and channels. Nothing on success, else why not.
    std::optional<std::string> prepare(const AudioStreamFormat& format);
    /// What a driver calls for each device buffer.
    AudioRenderCallback renderCallback();
    /// The render thread's body (public for drivers that call it directly).
    void render(float* const* channels, uint32_t channelCount, uint32_t frameCount);

    /// Sample time of the next rendered frame; the render thread's, read it only while no
    /// stream runs.
    int64_t sampleTime() const { return nextSampleTime; }

private:
    std::shared_ptr<AUAudioUnit> unit;
    MIDIEventQueue<queueCapacity> queue;
    AUInternalRenderBlock renderBlock;
    AUAudioFrameCount framesPerRender = maximumFramesPerRender;
    bool prepared = false;
    int64_t nextSampleTime = 0;
    std::array<AURenderEvent, maximumEventsPerBuffer> events{};
};

} // namespace vemo
