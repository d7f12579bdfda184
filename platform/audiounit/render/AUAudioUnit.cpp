/*
 * Guards the unit's render resources: a bus takes a format only if its channel count and rate fit,
 * and the frame limit changes only while nothing is allocated. Allocation checks every bus in both
 * directions and sets the flag only if all pass.
 */
#include "platform/audiounit/render/AUAudioUnit.h"

namespace vemo {

bool AUAudioUnitBus::setFormat(const AudioFormat& format) {
    if (format.channelCount == 0 || format.channelCount > maximumChannelCount) return false;
    if (!isSupportedSampleRate(format.sampleRate)) return false;
    currentFormat = format;
    return true;
}

bool AUAudioUnit::setMaximumFramesToRender(AUAudioFrameCount frames) {
    // Zero frames is refused, so the limit stays at least 1.
    if (allocated || frames == 0) return false;
    maximumFrames = frames;
    return true;
}

AUAudioUnitStatus AUAudioUnit::allocateRenderResources() {
    for (AUAudioUnitBusArray* buses : {inputBusses(), outputBusses()}) {
        // A direction without buses is skipped, so a unit with none allocates.
        if (buses == nullptr) continue;
        for (std::size_t i = 0; i < buses->count(); ++i) {
            const AudioFormat& f = (*buses)[i].format();
            // Stereo at most here, even if a bus's maximumChannelCount is higher; the first bad
            // bus fails the whole allocation.
            if (f.channelCount == 0 || f.channelCount > 2 || !isSupportedSampleRate(f.sampleRate))
                return kAudioUnitErr_FormatNotSupported;
        }
    }
    allocated = true;
    return noErr;
}

void AUAudioUnit::deallocateRenderResources() {
    allocated = false;
}

} // namespace vemo
