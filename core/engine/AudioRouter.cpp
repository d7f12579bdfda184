/*
 * Routes audio between the host's float channels, the external stereo accumulators, the internal
 * buses and the lane slots. It works either one sample at a time (readInputFrame, then the lanes,
 * then writeOutputFrame) or one block at a time (readInputBlock, lanes writing into the blocks
 * that blockOf maps their frames to, then writeOutputBlock). Dirty-frame counts let block clearing
 * skip blocks that are already silent. laneFrames, laneInputs and laneOutputs stay index-parallel
 * through every slot operation. Lane routings point into the external vectors, so resizing those
 * vectors with assign can leave the routings dangling.
 */
#include "core/engine/AudioRouter.h"

#include "core/engine/FastMath.h"
#include "core/engine/TargetClones.h"
#include "core/engine/VemoMath.h"

#include <cstdint>
#include <cstring>

namespace vemo {

namespace {
// Reserved capacity, so that inserting up to this many lane slots does not reallocate the lane
// vectors.
constexpr std::size_t maxLanes = 16;

/// Every frame's channels to the two float outputs, a runaway or NaN written as 0 (as
/// finiteOrZero tests each): four frames at a time on two vectors, then one by one, each sample
/// tested and rounded as alone.
VEMO_AVX_CLONES void writeFrames(const StereoFrame* block, float* l, float* r, int frames) {
    using float4 = float __attribute__((vector_size(16)));
    using float2 = float __attribute__((vector_size(8)));
    int f = 0;
    for (; f + 4 <= frames; f += 4) {
        const double4 x = fastmath::finiteOrZeroLanes(load4(&block[f].left));
        const double4 y = fastmath::finiteOrZeroLanes(load4(&block[f + 2].left));
        const float4 a = __builtin_convertvector(x, float4);
        const float4 b = __builtin_convertvector(y, float4);
        // a holds L0 R0 L1 R1 and b holds L2 R2 L3 R3, so lanes 0,2,4,6 pick L0 L1 L2 L3, and
        // 1,3,5,7 pick the right samples.
        const float4 left = __builtin_shufflevector(a, b, 0, 2, 4, 6);
        const float4 right = __builtin_shufflevector(a, b, 1, 3, 5, 7);
        std::memcpy(l + f, &left, sizeof left);
        std::memcpy(r + f, &right, sizeof right);
    }
    // Handles the zero to three frames left over: one frame's left and right are read as a pair of
    // doubles, then converted to two floats.
    for (; f < frames; ++f) {
        double2 x;
        std::memcpy(&x, &block[f], sizeof x);
        const float2 out = __builtin_convertvector(fastmath::finiteOrZeroLanes(x), float2);
        l[f] = out[0];
        r[f] = out[1];
    }
}

} // namespace

AudioRouter::AudioRouter() {
    laneFrames.reserve(maxLanes);
    laneInputs.reserve(maxLanes);
    laneOutputs.reserve(maxLanes);
}

// Every per-bus table is rebuilt to the new counts. Dirty counts start at 0 because the fresh
// blocks are already silent.
void AudioRouter::setBusCounts(std::size_t inputs, std::size_t outputs) {
    externalInputs.assign(inputs, StereoFrame{});
    externalOutputs.assign(outputs, StereoFrame{});
    inputLeft.assign(inputs, nullptr);
    inputRight.assign(inputs, nullptr);
    outputLeft.assign(outputs, nullptr);
    outputRight.assign(outputs, nullptr);
    inputBlocks.assign(inputs, FrameBlock{});
    outputBlocks.assign(outputs, FrameBlock{});
    outputDirtyFrames.assign(outputs, 0);
}

// Matches by address alone, searching the internal buses, then the inputs, then the outputs. An
// address that belongs to none of them gives null.
StereoFrame* AudioRouter::blockOf(const StereoFrame* frame) {
    if (frame == nullptr) return nullptr;
    for (std::size_t b = 0; b < busCount; ++b)
        if (frame == &buses[b]) return busBlocks[b].data();
    for (std::size_t b = 0; b < externalInputs.size(); ++b)
        if (frame == &externalInputs[b]) return inputBlocks[b].data();
    for (std::size_t b = 0; b < externalOutputs.size(); ++b)
        if (frame == &externalOutputs[b]) return outputBlocks[b].data();
    return nullptr;
}

void AudioRouter::readInputBlock(std::size_t offset, int frames) {
    for (std::size_t b = 0; b < externalInputs.size(); ++b) {
        const float* l = inputLeft[b];
        // A bus with no right channel reads its left channel for both sides.
        const float* r = inputRight[b] != nullptr ? inputRight[b] : l;
        FrameBlock& block = inputBlocks[b];
        // A bus with no left channel is fed silence for the whole block.
        if (l == nullptr) {
            for (int f = 0; f < frames; ++f) block[f] = StereoFrame{};
        } else {
            for (int f = 0; f < frames; ++f) block[f] = StereoFrame{l[offset + f], r[offset + f]};
        }
    }
    for (std::size_t b = 0; b < outputBlocks.size(); ++b)
        clearBlock(outputBlocks[b], outputDirtyFrames[b], frames,
                   isLaneOutput(&externalOutputs[b]));
    for (std::size_t b = 0; b < busCount; ++b)
        clearBlock(busBlocks[b], busDirtyFrames[b], frames, isLaneOutput(&buses[b]));
}

// Worked example: with dirtyFrames 256 and frames 64, only frames 0 to 63 are cleared and the
// count stays 256. With dirtyFrames 32 and frames 64, 32 frames are cleared and the count drops to
// 0; it is then raised to 64 only if a lane writes the block.
void AudioRouter::clearBlock(FrameBlock& block, int& dirtyFrames, int frames, bool written) {
    const int used = dirtyFrames < frames ? dirtyFrames : frames;
    for (int f = 0; f < used; ++f) block[f] = StereoFrame{};
    // Frames beyond this block's may still hold an earlier, longer block's samples.
    if (used == dirtyFrames) dirtyFrames = 0;
    // A block that no lane adds into stays at 0, so the next call clears nothing.
    if (written && dirtyFrames < frames) dirtyFrames = frames;
}

// A linear scan of the lane outputs; null entries match no bus.
bool AudioRouter::isLaneOutput(const StereoFrame* frame) const {
    for (const StereoFrame* output : laneOutputs)
        if (output == frame) return true;
    return false;
}

void AudioRouter::writeOutputBlock(std::size_t offset, int frames) {
    for (std::size_t b = 0; b < externalOutputs.size(); ++b) {
        const FrameBlock& block = outputBlocks[b];
        float* const l = outputLeft[b];
        float* const r = outputRight[b];
        // This checks that the two channels are at least a block of floats apart, so the four-wide
        // stores to one channel cannot overlap the other. A mono bus whose two pointers are equal
        // (distance 0) falls through to the scalar loops.
        const auto apart = [frames](const float* a, const float* c) {
            const auto x = reinterpret_cast<uintptr_t>(a), y = reinterpret_cast<uintptr_t>(c);
            return (x > y ? x - y : y - x) >= frames * sizeof(float);
        };
        if (l != nullptr && r != nullptr && apart(l, r)) {
            writeFrames(block.data(), l + offset, r + offset, frames);
            continue;
        }
        if (l != nullptr)
            for (int f = 0; f < frames; ++f)
                l[offset + f] = static_cast<float>(finiteOrZero(block[f].left));
        // The right loop runs second, so where both sides share one channel, the right samples are
        // what remain.
        if (r != nullptr)
            for (int f = 0; f < frames; ++f)
                r[offset + f] = static_cast<float>(finiteOrZero(block[f].right));
    }
    // The one-frame view holds the last frame, as rendering sample by sample leaves it.
    const int last = frames - 1;
    for (std::size_t b = 0; b < externalInputs.size(); ++b)
        externalInputs[b] = inputBlocks[b][last];
    for (std::size_t b = 0; b < externalOutputs.size(); ++b)
        externalOutputs[b] = outputBlocks[b][last];
    for (std::size_t b = 0; b < busCount; ++b) buses[b] = busBlocks[b][last];
}

// Uses the same mono fallback as the block read. Outputs and buses are zeroed every sample because
// lanes add into them.
void AudioRouter::readInputFrame(std::size_t offset) {
    for (std::size_t b = 0; b < externalInputs.size(); ++b) {
        const float* l = inputLeft[b];
        const float* r = inputRight[b] != nullptr ? inputRight[b] : l;
        externalInputs[b] = l != nullptr ? StereoFrame{l[offset], r[offset]} : StereoFrame{};
    }
    for (StereoFrame& f : externalOutputs) f = StereoFrame{};
    for (StereoFrame& f : buses) f = StereoFrame{};
}

void AudioRouter::writeOutputFrame(std::size_t offset) {
    for (std::size_t b = 0; b < externalOutputs.size(); ++b) {
        const StereoFrame& f = externalOutputs[b];
        // A null channel is skipped, so the host buffer for it is left untouched.
        if (float* l = outputLeft[b]) l[offset] = static_cast<float>(finiteOrZero(f.left));
        if (float* r = outputRight[b]) r[offset] = static_cast<float>(finiteOrZero(f.right));
    }
}

// An index equal to the count appends a slot. Each new slot starts silent, with no input or output
// routing.
bool AudioRouter::insertLaneSlot(std::size_t index) {
    if (index > laneFrames.size()) return false;
    laneFrames.insert(laneFrames.begin() + static_cast<std::ptrdiff_t>(index), StereoFrame{});
    laneInputs.insert(laneInputs.begin() + static_cast<std::ptrdiff_t>(index), nullptr);
    laneOutputs.insert(laneOutputs.begin() + static_cast<std::ptrdiff_t>(index), nullptr);
    return true;
}

// An out-of-range index is ignored.
void AudioRouter::removeLaneSlot(std::size_t index) {
    if (index >= laneFrames.size()) return;
    laneFrames.erase(laneFrames.begin() + static_cast<std::ptrdiff_t>(index));
    laneInputs.erase(laneInputs.begin() + static_cast<std::ptrdiff_t>(index));
    laneOutputs.erase(laneOutputs.begin() + static_cast<std::ptrdiff_t>(index));
}

// Both indices must name existing slots; otherwise nothing moves.
void AudioRouter::moveLaneSlot(std::size_t from, std::size_t to) {
    if (from >= laneFrames.size() || to >= laneFrames.size()) return;
    moveSlot(laneFrames, from, to);
    moveSlot(laneInputs, from, to);
    moveSlot(laneOutputs, from, to);
}

void AudioRouter::removeAllLaneSlots() {
    laneFrames.clear();
    laneInputs.clear();
    laneOutputs.clear();
}

// The internal buses are offered to both directions; only the external side depends on `input`.
StereoFrame* AudioRouter::resolve(const LaneRouting& routing, bool input, bool& valid) {
    std::vector<StereoFrame>& external = input ? externalInputs : externalOutputs;
    return resolveLaneRouting(routing, external.data(), external.size(), buses.data(), busCount,
                              valid);
}

bool AudioRouter::setLaneInput(std::size_t lane, const LaneRouting& routing) {
    if (lane >= laneInputs.size()) return false;
    bool valid;
    StereoFrame* source = resolve(routing, true, valid);
    // An invalid routing leaves the lane's earlier input in place.
    if (valid) laneInputs[lane] = source;
    return valid;
}

bool AudioRouter::setLaneOutput(std::size_t lane, const LaneRouting& routing) {
    if (lane >= laneOutputs.size()) return false;
    bool valid;
    StereoFrame* destination = resolve(routing, false, valid);
    if (!valid) return false;
    // The previous destination's one-frame view is silenced, so the last sample this lane wrote
    // there does not linger once the lane leaves it.
    if (laneOutputs[lane] != nullptr) *laneOutputs[lane] = StereoFrame{};
    laneOutputs[lane] = destination;
    return true;
}

} // namespace vemo
