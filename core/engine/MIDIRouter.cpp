/*
 * Routes MIDI between four host cables, four internal buses and a list of lane slots, each slot
 * holding a working message vector plus non-owning pointers to its input source and output
 * destination. Per sample, prepareLaneInput copies the source into the lane vector, modules work
 * on it, collectLaneOutput appends it to the destination, and sendOutput hands cable output to the
 * host and empties the cables, inputs and buses. The block path does the same per frame through
 * the TimedMIDIVector buffers behind buses and output cables, and sendBlockOutput finishes it.
 * Overflow reported by a vector is added to droppedMessages just before that vector is emptied.
 */
#include "core/engine/MIDIRouter.h"

namespace vemo {

namespace {
// Only a reserve size: insertLaneSlot sets no limit, and a seventeenth slot makes the three
// vectors grow.
constexpr std::size_t maxLanes = 16;
} // namespace

MIDIRouter::MIDIRouter() {
    laneMessages.reserve(maxLanes);
    laneInputs.reserve(maxLanes);
    laneOutputs.reserve(maxLanes);
}

// Adds whatever takeDropped reports, and a zero skips the atomic write; relaxed order suffices
// because the total is read on its own.
template <class Vector> void MIDIRouter::countDropped(Vector& vector) {
    // Lanes rendered on worker threads count at the same time.
    if (const uint64_t dropped = vector.takeDropped())
        droppedMessages.fetch_add(dropped, std::memory_order_relaxed);
}

// The checks run left to right, so bytes is never read when length is 0 or over 3. Example: {0x90,
// 60, 100} becomes one message on that cable; {0xF8} keeps data1 and data2 at 0, which pass the
// data check.
void MIDIRouter::addInputMessage(uint8_t cable, const uint8_t* bytes, std::size_t length) {
    if (cable >= cableCount || length == 0 || length > 3 || bytes == nullptr) return;
    // A leading data byte is dropped, not read as running status.
    if (bytes[0] < 0x80) return;
    MIDIMessage m{bytes[0], 0, 0};
    if (length > 1) m.data1 = bytes[1];
    if (length > 2) m.data2 = bytes[2];
    // Note and controller tables have 128 entries: a data byte with the top bit set never
    // reaches a kernel.
    if (m.data1 >= 0x80 || m.data2 >= 0x80) return;
    externalInputs[cable].push_back(m);
}

// The source is copied, not consumed, so several lanes may read the same cable or bus; with no
// source the lane starts empty.
void MIDIRouter::prepareLaneInput(std::size_t lane) {
    MIDIMessageVector& messages = laneMessages[lane];
    messages.clear();
    if (const MIDIMessageVector* source = laneInputs[lane])
        messages.insert(messages.end(), source->begin(), source->end());
}

void MIDIRouter::collectLaneOutput(std::size_t lane) {
    MIDIMessageVector& messages = laneMessages[lane];
    // Counted before appending, so what modules pushed past the lane's room stays in the total;
    // what the destination itself drops is counted when it is emptied.
    countDropped(messages);
    if (MIDIMessageVector* destination = laneOutputs[lane])
        destination->insert(destination->end(), messages.begin(), messages.end());
}

// Example: 0x93 gives 3, 0xC5 gives 2, 0xF8 gives 1; a byte below 0x80 also gives 1, but both
// senders skip those first.
int64_t MIDIRouter::messageLength(uint8_t status) {
    if (status >= 0x80 && status <= 0xBF) return 3;
    if (status >= 0xC0 && status <= 0xDF) return 2;
    if (status >= 0xE0 && status <= 0xEF) return 3;
    if (status == 0xF1 || status == 0xF3) return 2;
    if (status == 0xF2) return 3;
    return 1;
}

// Matches by address, so only the bus and external output arrays qualify; any other vector,
// external inputs included, gives null.
TimedMIDIVector* MIDIRouter::blockOf(const MIDIMessageVector* vector) {
    for (std::size_t b = 0; b < busCount; ++b)
        if (vector == &buses[b]) return &busBlocks[b];
    for (std::size_t c = 0; c < cableCount; ++c)
        if (vector == &externalOutputs[c]) return &outputBlocks[c];
    return nullptr;
}

// External inputs have no per-frame buffer, so a non-empty one reports bit 0 only (value 1), which
// is frame 0.
uint64_t MIDIRouter::laneInputFrames(std::size_t lane) const {
    const MIDIMessageVector* source = laneInputs[lane];
    if (source == nullptr) return 0;
    for (std::size_t b = 0; b < busCount; ++b)
        if (source == &buses[b]) return busBlocks[b].frameMask;
    return source->empty() ? 0 : 1;
}

void MIDIRouter::prepareLaneInput(std::size_t lane, int frame) {
    MIDIMessageVector& messages = laneMessages[lane];
    messages.clear();
    const MIDIMessageVector* source = laneInputs[lane];
    if (source == nullptr) return;
    for (std::size_t b = 0; b < busCount; ++b)
        if (source == &buses[b]) {
            busBlocks[b].appendFrameTo(frame, messages);
            return;
        }
    // External input reaches the lane at frame 0 only; at frame 5, say, the lane gets nothing from
    // it.
    if (frame == 0) messages.insert(messages.end(), source->begin(), source->end());
}

void MIDIRouter::collectLaneOutput(std::size_t lane, int frame) {
    MIDIMessageVector& messages = laneMessages[lane];
    countDropped(messages);
    const MIDIMessageVector* destination = laneOutputs[lane];
    // A destination without a block buffer gets nothing; the lane's messages are only counted for
    // drops and wait for the next prepareLaneInput to clear them.
    if (destination == nullptr) return;
    if (TimedMIDIVector* block = blockOf(destination)) block->append(frame, messages);
}

void MIDIRouter::sendBlockOutput(int64_t sampleTime, int frames) {
    // OR of the cables' frame masks: with cable 0 at 0b101 and cable 1 at 0b010 the result 0b111
    // visits frames 0 to 2 and skips the rest. Bit f exists only for f below 64.
    uint64_t anyFrames = 0;
    for (const TimedMIDIVector& cable : outputBlocks) anyFrames |= cable.frameMask;
    if (anyFrames != 0 && midiOutputBlock) {
        // Frame-major order gives the host messages in time order; within one frame cable 0 goes
        // first.
        for (int f = 0; f < frames; ++f) {
            if ((anyFrames >> f & 1) == 0) continue;
            for (std::size_t cable = 0; cable < cableCount; ++cable)
                outputBlocks[cable].forEachOfFrame(f, [&](const MIDIMessage& m) {
                    if (m.status < 0x80) return;
                    const uint8_t bytes[3] = {m.status, m.data1, m.data2};
                    midiOutputBlock.function(midiOutputBlock.context, sampleTime + f,
                                             static_cast<uint8_t>(cable), messageLength(m.status),
                                             bytes);
                });
        }
    }
    // Emptying happens even with no host output set; the per-sample externalOutputs and buses
    // vectors are left alone here.
    for (TimedMIDIVector& v : outputBlocks) {
        countDropped(v);
        v.clear();
    }
    for (TimedMIDIVector& v : busBlocks) {
        countDropped(v);
        v.clear();
    }
    for (MIDIMessageVector& v : externalInputs) {
        countDropped(v);
        v.clear();
    }
}

// Every message of a cable gets the same time stamp, in the order it was appended.
void MIDIRouter::sendOutput(int64_t sampleTime) {
    for (std::size_t cable = 0; cable < cableCount; ++cable) {
        MIDIMessageVector& messages = externalOutputs[cable];
        if (midiOutputBlock) {
            for (const MIDIMessage& m : messages) {
                // Deleted messages (status 0) and stray data bytes never reach the host.
                if (m.status < 0x80) continue;
                const uint8_t bytes[3] = {m.status, m.data1, m.data2};
                midiOutputBlock.function(midiOutputBlock.context, sampleTime,
                                         static_cast<uint8_t>(cable), messageLength(m.status),
                                         bytes);
            }
        }
        countDropped(messages);
        messages.clear();
    }
    // The braced list deduces one pointer type only while both arrays have the same type, which
    // holds while cableCount equals busCount.
    for (auto* group : {&externalInputs, &buses})
        for (MIDIMessageVector& v : *group) {
            countDropped(v);
            v.clear();
        }
}

bool MIDIRouter::insertLaneSlot(std::size_t index) {
    // An index equal to the size appends; the new slot has no input and no output.
    if (index > laneMessages.size()) return false;
    laneMessages.insert(laneMessages.begin() + static_cast<std::ptrdiff_t>(index),
                        MIDIMessageVector{});
    laneInputs.insert(laneInputs.begin() + static_cast<std::ptrdiff_t>(index), nullptr);
    laneOutputs.insert(laneOutputs.begin() + static_cast<std::ptrdiff_t>(index), nullptr);
    return true;
}

void MIDIRouter::removeLaneSlot(std::size_t index) {
    // An index out of range is ignored.
    if (index >= laneMessages.size()) return;
    laneMessages.erase(laneMessages.begin() + static_cast<std::ptrdiff_t>(index));
    laneInputs.erase(laneInputs.begin() + static_cast<std::ptrdiff_t>(index));
    laneOutputs.erase(laneOutputs.begin() + static_cast<std::ptrdiff_t>(index));
}

void MIDIRouter::moveLaneSlot(std::size_t from, std::size_t to) {
    if (from >= laneMessages.size() || to >= laneMessages.size()) return;
    // The same move on all three vectors keeps each lane's messages, input and output together.
    moveSlot(laneMessages, from, to);
    moveSlot(laneInputs, from, to);
    moveSlot(laneOutputs, from, to);
}

void MIDIRouter::removeAllLaneSlots() {
    laneMessages.clear();
    laneInputs.clear();
    laneOutputs.clear();
}

MIDIMessageVector* MIDIRouter::resolve(const LaneRouting& routing, bool input, bool& valid) {
    // Buses serve both directions, so one lane's output bus can be another lane's input.
    auto& external = input ? externalInputs : externalOutputs;
    return resolveLaneRouting(routing, external.data(), cableCount, buses.data(), busCount, valid);
}

bool MIDIRouter::setLaneInput(std::size_t lane, const LaneRouting& routing) {
    if (lane >= laneInputs.size()) return false;
    bool valid;
    MIDIMessageVector* source = resolve(routing, true, valid);
    // An invalid routing keeps the previous source.
    if (valid) laneInputs[lane] = source;
    return valid;
}

bool MIDIRouter::setLaneOutput(std::size_t lane, const LaneRouting& routing) {
    if (lane >= laneOutputs.size()) return false;
    bool valid;
    MIDIMessageVector* destination = resolve(routing, false, valid);
    // Same rule as setLaneInput, resolved against the output cables instead of the input cables.
    if (valid) laneOutputs[lane] = destination;
    return valid;
}

} // namespace vemo
