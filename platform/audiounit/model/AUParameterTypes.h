#pragma once

// Plain records shared by the parameter tree's nodes: observer tokens, automation event kinds,
// unit codes and option flags, with the platform's numbering.

#include "platform/audiounit/render/AudioUnitTypes.h"

#include <cstdint>
#include <functional>

namespace vemo {

/// Names one observer; 0 names none. Unique in the process, so a token can be passed as the
/// originator of a write to any parameter.
using AUParameterObserverToken = uint64_t;
inline constexpr AUParameterObserverToken noParameterObserverToken = 0;

enum class AUParameterAutomationEventType : uint32_t {
    value = 0,   ///< a new value
    touch = 1,   ///< a gesture begins
    release = 2, ///< a gesture ends
};

/// One write to a parameter as an automation observer hears it.
struct AUParameterAutomationEvent {
    uint64_t hostTime = 0; ///< nanoseconds of the host-time clock, 0 when unknown
    AUParameterAddress address = 0;
    AUValue value = 0.0f;
    AUParameterAutomationEventType eventType = AUParameterAutomationEventType::value;
};

/// Hears every write to a parameter at or below the node it was added to.
using AUParameterObserver = std::function<void(AUParameterAddress address, AUValue value)>;
/// Like AUParameterObserver, with the event's host time and kind.
using AUParameterAutomationObserver = std::function<void(const AUParameterAutomationEvent& event)>;

/// The unit of a parameter's value as hosts read it.
enum class AudioUnitParameterUnit : uint32_t {
    generic = 0, ///< a plain number
    indexed = 1, ///< an item index into the value strings
    boolean = 2,
    percent = 3,
    seconds = 4,
    sampleFrames = 5,
    phase = 6,
    rate = 7,
    hertz = 8,
    cents = 9,
    relativeSemiTones = 10,
    midiNoteNumber = 11,
    midiController = 12,
    decibels = 13,
    linearGain = 14,
    degrees = 15,
    equalPowerCrossfade = 16,
    mixerFaderCurve1 = 17,
    pan = 18,
    meters = 19,
    absoluteCents = 20,
    octaves = 21,
    bpm = 22,
    beats = 23,
    milliseconds = 24,
    ratio = 25,
    customUnit = 26,
    midi2Controller = 27,
};

using AudioUnitParameterOptions = uint32_t;
inline constexpr AudioUnitParameterOptions kAudioUnitParameterFlag_ValuesHaveStrings = 0x00200000;
inline constexpr AudioUnitParameterOptions kAudioUnitParameterFlag_CanRamp = 0x02000000;
inline constexpr AudioUnitParameterOptions kAudioUnitParameterFlag_IsReadable = 0x40000000;
inline constexpr AudioUnitParameterOptions kAudioUnitParameterFlag_IsWritable = 0x80000000;

} // namespace vemo
