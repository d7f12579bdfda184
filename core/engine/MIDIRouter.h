#pragma once

#include "core/engine/LaneRouting.h"
#include "core/engine/MIDIMessage.h"
#include "core/engine/TimedMIDIVector.h"
#include "platform/audiounit/render/AudioUnitTypes.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vemo {

/// Moves MIDI between the host's cables, the four internal MIDI buses and the lanes, every
/// sample. Lane slots follow the engine's lane list exactly (same count and order). Every vector
/// has a fixed room (midiVectorReserve messages a sample, 8 times that a block): what a flood
/// brings beyond it is dropped, never allocated for, and counted in droppedMessageCount(); a
/// message that ends notes is never lost (see MIDIMessageVector).
class MIDIRouter {
public:
    static constexpr std::size_t cableCount = 4;
    static constexpr std::size_t busCount = 4;

    MIDIRouter();

    /// Render thread, before a segment: host MIDI for a cable. Messages of more than 3 bytes,
    /// without a status byte or with a data byte of 0x80 or more are dropped, as is cable 4 or
    /// above.
    void addInputMessage(uint8_t cable, const uint8_t* bytes, std::size_t length);
    /// The lane's vector emptied and filled from its input source.
    void prepareLaneInput(std::size_t lane);
    /// The lane's vector appended to its output destination.
    void collectLaneOutput(std::size_t lane);
    /// Sends the external output cables to the host, then empties the cables, the external
    /// inputs and the internal buses.
    void sendOutput(int64_t sampleTime);

    // Lane slots, under the graph lock.
    bool insertLaneSlot(std::size_t index);
    void removeLaneSlot(std::size_t index);
    void moveLaneSlot(std::size_t from, std::size_t to);
    void removeAllLaneSlots();
    std::size_t laneSlotCount() const { return laneMessages.size(); }

    /// Input or output of a lane; false when the lane or the routing names nothing that exists
    /// (the call then changes nothing).
    bool setLaneInput(std::size_t lane, const LaneRouting& routing);
    bool setLaneOutput(std::size_t lane, const LaneRouting& routing);

    // Block rendering: the buses and output cables hold a whole engine block of frames; the
    // external inputs carry their messages at the block's first frame only.

    /// The frames of the block at which a lane's input holds messages (bit f: frame f).
    uint64_t laneInputFrames(std::size_t lane) const;
    /// The lane's vector emptied and filled from its input at frame `frame` of the block.
    void prepareLaneInput(std::size_t lane, int frame);
    /// The lane's vector appended to its output destination at frame `frame` of the block.
    void collectLaneOutput(std::size_t lane, int frame);
    /// Sends every frame's external output to the host (time stamps sampleTime + frame),
    /// then empties the block's cables and buses and the external inputs.
    void sendBlockOutput(int64_t sampleTime, int frames);
    /// The block buffer behind a lane's input or output vector (null for an external input or
    /// no routing).
    TimedMIDIVector* blockOf(const MIDIMessageVector* vector);

    /// MIDI 1.0 length of a message from its status byte (1 for an unknown system status).
    static int64_t messageLength(uint8_t status);

    /// Messages dropped so far because a lane, bus or cable was full (host input, lane output,
    /// what modules added to a lane's vector). Any thread.
    uint64_t droppedMessageCount() const { return droppedMessages.load(std::memory_order_relaxed); }

    std::vector<MIDIMessageVector> laneMessages;
    std::vector<MIDIMessageVector*> laneInputs;
    std::vector<MIDIMessageVector*> laneOutputs;
    std::array<MIDIMessageVector, cableCount> externalInputs;
    std::array<MIDIMessageVector, cableCount> externalOutputs;
    std::array<MIDIMessageVector, busCount> buses;
    std::array<TimedMIDIVector, cableCount> outputBlocks;
    std::array<TimedMIDIVector, busCount> busBlocks;
    AUMIDIOutputEventBlock midiOutputBlock;

private:
    /// The vector a routing names, or null for Off; `valid` is false for a routing that names
    /// nothing that exists.
    MIDIMessageVector* resolve(const LaneRouting& routing, bool input, bool& valid);
    /// Render thread: adds what a vector dropped to the count.
    template <class Vector> void countDropped(Vector& vector);

    /// Written by the render thread only.
    std::atomic<uint64_t> droppedMessages{0};
};

} // namespace vemo
