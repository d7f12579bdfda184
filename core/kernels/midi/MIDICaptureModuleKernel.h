#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/kernels/midi/MIDICaptureModuleParameters.h"

#include <readerwriterqueue.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace vemo {

/// "MIDI Capture": between a start and a stop, hands every message of the lane, with its beat,
/// to the editor's capture task through a blocking single-producer single-consumer queue. The
/// lane's MIDI passes unchanged.
///
/// The render thread only ever tries to enqueue (never allocates; a full queue drops the
/// record). Exactly one consumer thread may pull, for the kernel's whole life.
class MIDICaptureModuleKernel : public ModuleKernelPolymorphic<MIDICaptureModuleKernel> {
public:
    /// Records the queue holds without allocating; more are dropped until the editor pulls.
    static constexpr std::size_t queueCapacity = 1024;
    /// How long one pull waits for a record, in microseconds.
    static constexpr int64_t pullTimeout = 100000;

    MIDICaptureModuleKernel();

    /// A reset while "Start" is selected begins a new capture with a new start record.
    void reset() override { captureState = initialState(); }
    /// The capture task only: waits up to 100 ms for the next record; null on time-out.
    const void* pullMetadata(uint64_t id) override;

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat) {
        if (beginProcess<N>(voices) & bit(MIDICaptureModuleParameter::startStop))
            captureState =
                startStop == 0 ? CaptureState::startRequested : CaptureState::stopRequested;
        if (enabled) capture(midi, beat);
    }

    /// Records the queue can hold at once (at least queueCapacity).
    std::size_t queueRoom() const { return queue.max_capacity(); }

    int32_t startStop = 1;

private:
    enum class CaptureState : uint32_t { idle, startRequested, capturing, stopRequested };

    CaptureState initialState() const {
        return startStop == 0 ? CaptureState::startRequested : CaptureState::idle;
    }
    void capture(const MIDIMessageVector& midi, double beat);

    CaptureState captureState = CaptureState::idle;
    MIDICaptureModuleData recordHolder;
    moodycamel::BlockingReaderWriterQueue<MIDICaptureModuleData> queue{queueCapacity};
};

} // namespace vemo
