#pragma once

#include "platform/audiounit/render/AudioUnitTypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vemo {

/// The event time that asks for a message as early as the next render call allows.
inline constexpr int64_t AUEventSampleTimeImmediate = static_cast<int64_t>(0xFFFFFFFF00000000ULL);

/// Hands a MIDI message to the unit for one of its next render calls: event sample time
/// (AUEventSampleTimeImmediate for as soon as possible), cable, byte count (1 to 3) and bytes.
/// Called off the render thread (the on-screen keyboard calls it on the main thread); it never
/// waits.
using AUScheduleMIDIEventBlock = std::function<void(int64_t eventSampleTime, uint8_t cable,
                                                    int64_t length, const uint8_t* midiBytes)>;

/// A stream format: non-interleaved 32-bit float at a sample rate, 1 or 2 channels.
struct AudioFormat {
    double sampleRate = 44100.0;
    uint32_t channelCount = 2;

    friend bool operator==(const AudioFormat&, const AudioFormat&) = default;
};

/// One input or output bus of a unit.
class AUAudioUnitBus {
public:
    explicit AUAudioUnitBus(const AudioFormat& format) : currentFormat(format) {}

    const AudioFormat& format() const { return currentFormat; }
    /// Refused (false) for no channels, more than the bus takes, or a rate outside the supported
    /// ones (isSupportedSampleRate).
    bool setFormat(const AudioFormat& format);

    uint32_t maximumChannelCount = 2;
    bool enabled = true;
    std::string name;

private:
    AudioFormat currentFormat;
};

/// The buses of one direction; the unit owns the buses.
class AUAudioUnitBusArray {
public:
    enum class BusType { input, output };

    AUAudioUnitBusArray(BusType type, std::vector<AUAudioUnitBus*> buses)
        : busType(type), items(std::move(buses)) {}

    std::size_t count() const { return items.size(); }
    AUAudioUnitBus& operator[](std::size_t index) const { return *items.at(index); }

    const BusType busType;

private:
    std::vector<AUAudioUnitBus*> items;
};

/// The render side of an audio unit as a host sees it: its component, the frame limit, render
/// resources, reset, buses, the host's blocks and the render block. Free of any model type.
class AUAudioUnit {
public:
    /// Sample rate new units start with, standing in for the audio session's rate.
    static constexpr double defaultSampleRate = 44100.0;

    explicit AUAudioUnit(const AudioComponentDescription& description) : description(description) {}
    virtual ~AUAudioUnit() = default;
    AUAudioUnit(const AUAudioUnit&) = delete;
    AUAudioUnit& operator=(const AUAudioUnit&) = delete;

    const AudioComponentDescription& componentDescription() const { return description; }

    AUAudioFrameCount maximumFramesToRender() const { return maximumFrames; }
    /// Refused while render resources are allocated.
    bool setMaximumFramesToRender(AUAudioFrameCount frames);

    bool renderResourcesAllocated() const { return allocated; }
    /// Checks the bus formats and marks the resources allocated; noErr or the failure status.
    virtual AUAudioUnitStatus allocateRenderResources();
    virtual void deallocateRenderResources();
    virtual void reset() {}

    virtual AUAudioUnitBusArray* inputBusses() { return nullptr; }
    virtual AUAudioUnitBusArray* outputBusses() { return nullptr; }

    /// The function the host calls to render; valid while render resources are allocated.
    virtual AUInternalRenderBlock internalRenderBlock() = 0;

    // The host sets its blocks before allocating render resources.
    AUHostMusicalContextBlock musicalContextBlock;
    AUHostTransportStateBlock transportStateBlock;
    AUMIDIOutputEventBlock midiOutputEventBlock;
    /// Set by the host that plays the unit, before it hands the unit to anyone else: where the
    /// messages of the unit's own user interface enter its render calls. Empty while no host
    /// takes them.
    AUScheduleMIDIEventBlock scheduleMIDIEventBlock;

private:
    AudioComponentDescription description;
    AUAudioFrameCount maximumFrames = 512;
    bool allocated = false;
};

} // namespace vemo
