#pragma once

// Plain records of the host render contract: component descriptions, time stamps, buffer lists,
// render events, status codes and the host's blocks. Nothing here allocates, locks or throws, so
// all of it may be used on the render thread.

#include <cstdint>
#include <string>

namespace vemo {

using FourCharCode = uint32_t;
using AUAudioUnitStatus = int32_t;
using AUAudioFrameCount = uint32_t;
using AUParameterAddress = uint64_t;
using AUValue = float;

/// 'abcd' as a number, most significant byte first.
constexpr FourCharCode fourCharCode(const char (&text)[5]) {
    return (FourCharCode(uint8_t(text[0])) << 24) | (FourCharCode(uint8_t(text[1])) << 16) |
           (FourCharCode(uint8_t(text[2])) << 8) | FourCharCode(uint8_t(text[3]));
}

/// The four characters of a code ("aumu").
std::string fourCharCodeString(FourCharCode code);

inline constexpr FourCharCode kAudioUnitType_MusicDevice = fourCharCode("aumu");
inline constexpr FourCharCode kAudioUnitType_MusicEffect = fourCharCode("aumf");
inline constexpr FourCharCode kAudioUnitType_MIDIProcessor = fourCharCode("aumi");
inline constexpr FourCharCode kAudioUnitType_Effect = fourCharCode("aufx");

struct AudioComponentDescription {
    FourCharCode componentType = 0;
    FourCharCode componentSubType = 0;
    FourCharCode componentManufacturer = 0;
    uint32_t componentFlags = 0;
    uint32_t componentFlagsMask = 0;

    friend bool operator==(const AudioComponentDescription&,
                           const AudioComponentDescription&) = default;
};

inline constexpr AUAudioUnitStatus noErr = 0;
inline constexpr AUAudioUnitStatus kAudioUnitErr_NoConnection = -10876;
inline constexpr AUAudioUnitStatus kAudioUnitErr_TooManyFramesToProcess = -10874;
inline constexpr AUAudioUnitStatus kAudioUnitErr_FailedInitialization = -10875;
inline constexpr AUAudioUnitStatus kAudioUnitErr_FormatNotSupported = -10868;
inline constexpr AUAudioUnitStatus kAudioUnitErr_Uninitialized = -10867;
inline constexpr AUAudioUnitStatus kAudioUnitErr_InvalidPropertyValue = -10851;

/// The sample rates a unit renders at, in hertz. Below the lowest, filters and oscillators have
/// no audible range left; above the highest, the delay lines the rate sizes would take gigabytes.
inline constexpr double minimumSampleRate = 8000.0;
inline constexpr double maximumSampleRate = 768000.0;

/// Whether a unit renders at this rate (not a number and the infinities are no rates).
constexpr bool isSupportedSampleRate(double rate) {
    return rate >= minimumSampleRate && rate <= maximumSampleRate;
}

/// A rate as messages name it: "48000 Hz", "1000000 Hz", "7999.5 Hz"; plain decimals, never an
/// exponent, with only the fraction digits the rate needs. Not for the render thread.
std::string sampleRateText(double rate);

/// Only the sample time is read by the engine.
struct AudioTimeStamp {
    double sampleTime = 0.0;
    uint64_t hostTime = 0;
    uint32_t flags = 0;
};

struct AudioBuffer {
    uint32_t numberChannels = 1;
    uint32_t dataByteSize = 0;
    void* data = nullptr;
};

/// Non-interleaved stereo at most: one buffer per channel.
struct AudioBufferList {
    static constexpr uint32_t maxBuffers = 2;
    uint32_t numberBuffers = 0;
    AudioBuffer buffers[maxBuffers];
};

enum class AURenderEventType : uint8_t {
    parameter = 1,
    parameterRamp = 2,
    midi = 8,
    midiSysEx = 9,     ///< ignored by the engine
    midiEventList = 10 ///< ignored by the engine
};

/// One render event of the host's linked list, ordered by time. Parameter events use the
/// parameter fields, MIDI events the cable, length and data.
struct AURenderEvent {
    const AURenderEvent* next = nullptr;
    int64_t eventSampleTime = 0;
    AURenderEventType eventType = AURenderEventType::parameter;
    // Parameter and ramp events.
    AUAudioFrameCount rampDurationSampleFrames = 0;
    AUParameterAddress parameterAddress = 0;
    AUValue value = 0.0f;
    // MIDI events.
    uint8_t cable = 0;
    uint16_t length = 0;
    uint8_t data[3] = {0, 0, 0};
};

/// Transport flags the host reports.
enum AUHostTransportStateFlags : uint32_t {
    AUHostTransportStateChanged = 1,
    AUHostTransportStateMoving = 2,
    AUHostTransportStateRecording = 4,
    AUHostTransportStateCycling = 8,
};

// The host's blocks: a plain function and its context, so calling one on the render thread
// never allocates. A block without a function is absent. Every out-pointer may be null.

struct AUHostMusicalContextBlock {
    bool (*function)(void* context, double* currentTempo, double* timeSignatureNumerator,
                     int64_t* timeSignatureDenominator, double* currentBeatPosition,
                     int64_t* sampleOffsetToNextBeat,
                     double* currentMeasureDownbeatPosition) = nullptr;
    void* context = nullptr;
    explicit operator bool() const { return function != nullptr; }
};

struct AUHostTransportStateBlock {
    bool (*function)(void* context, uint32_t* transportStateFlags, double* currentSamplePosition,
                     double* cycleStartBeatPosition, double* cycleEndBeatPosition) = nullptr;
    void* context = nullptr;
    explicit operator bool() const { return function != nullptr; }
};

struct AUMIDIOutputEventBlock {
    AUAudioUnitStatus (*function)(void* context, int64_t eventSampleTime, uint8_t cable,
                                  int64_t length, const uint8_t* midiBytes) = nullptr;
    void* context = nullptr;
    explicit operator bool() const { return function != nullptr; }
};

/// Asks the host for the input of one bus into `inputData`.
struct AURenderPullInputBlock {
    AUAudioUnitStatus (*function)(void* context, uint32_t* actionFlags,
                                  const AudioTimeStamp* timestamp, AUAudioFrameCount frameCount,
                                  int64_t inputBusNumber, AudioBufferList* inputData) = nullptr;
    void* context = nullptr;
    explicit operator bool() const { return function != nullptr; }
};

/// The unit's render entry as the host calls it.
struct AUInternalRenderBlock {
    AUAudioUnitStatus (*function)(void* context, uint32_t* actionFlags,
                                  const AudioTimeStamp* timestamp, AUAudioFrameCount frameCount,
                                  int64_t outputBusNumber, AudioBufferList* outputData,
                                  const AURenderEvent* realtimeEventListHead,
                                  const AURenderPullInputBlock* pullInputBlock) = nullptr;
    void* context = nullptr;
    explicit operator bool() const { return function != nullptr; }

    AUAudioUnitStatus operator()(uint32_t* actionFlags, const AudioTimeStamp* timestamp,
                                 AUAudioFrameCount frameCount, int64_t outputBusNumber,
                                 AudioBufferList* outputData, const AURenderEvent* events,
                                 const AURenderPullInputBlock* pullInputBlock) const {
        return function(context, actionFlags, timestamp, frameCount, outputBusNumber, outputData,
                        events, pullInputBlock);
    }
};

} // namespace vemo
