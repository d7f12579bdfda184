#pragma once

#include "core/engine/LaneRouting.h"
#include "core/engine/RenderBlock.h"
#include "core/engine/StereoFrame.h"

#include <array>
#include <cstddef>
#include <vector>

namespace vemo {

/// Moves audio between the host's buses, the four internal stereo buses and the lanes, every
/// sample. Lane slots follow the engine's lane list exactly.
class AudioRouter {
public:
    static constexpr std::size_t busCount = 4;

    AudioRouter();

    /// Sizes the external buses; called once, before any lane is routed.
    void setBusCounts(std::size_t inputs, std::size_t outputs);
    /// Every external input frame read at `offset`; every output accumulator and internal bus
    /// starts the sample at silence, so one that no lane writes never repeats an old value.
    void readInputFrame(std::size_t offset);
    /// Every external output accumulator written at `offset` (a non-finite sample as 0).
    void writeOutputFrame(std::size_t offset);

    // Block rendering: every bus holds a whole engine block of frames.
    using FrameBlock = std::array<StereoFrame, RenderBlock::maxFrames>;

    /// Every external input frame of the block read from `offset` on; every output accumulator
    /// and internal bus starts each frame at silence.
    void readInputBlock(std::size_t offset, int frames);
    /// Every external output accumulator of the block written from `offset` on; the one-frame
    /// buses are left as the block's last frame left them.
    void writeOutputBlock(std::size_t offset, int frames);
    /// The block buffer behind a lane's input or output frame (null for no routing).
    StereoFrame* blockOf(const StereoFrame* frame);

    // Lane slots, under the graph lock.
    bool insertLaneSlot(std::size_t index);
    void removeLaneSlot(std::size_t index);
    void moveLaneSlot(std::size_t from, std::size_t to);
    void removeAllLaneSlots();
    std::size_t laneSlotCount() const { return laneFrames.size(); }

    /// False when the lane or the routing names nothing that exists (nothing changes then).
    bool setLaneInput(std::size_t lane, const LaneRouting& routing);
    bool setLaneOutput(std::size_t lane, const LaneRouting& routing);

    std::vector<StereoFrame> laneFrames;
    std::vector<StereoFrame*> laneInputs;
    std::vector<StereoFrame*> laneOutputs;
    std::vector<StereoFrame> externalInputs;
    std::vector<StereoFrame> externalOutputs;
    std::array<StereoFrame, busCount> buses{};
    std::vector<FrameBlock> inputBlocks, outputBlocks;
    std::array<FrameBlock, busCount> busBlocks{};
    /// Per output and internal bus block: every frame from this one on holds silence, so a
    /// block that no lane writes is not cleared again and again.
    std::vector<int> outputDirtyFrames;
    std::array<int, busCount> busDirtyFrames{};
    /// Host channels of the current render call (a mono bus has both on its one channel; a
    /// missing channel is null).
    std::vector<const float*> inputLeft, inputRight;
    std::vector<float*> outputLeft, outputRight;

private:
    /// Starts the first `frames` frames of a block at silence where they may hold samples;
    /// `written` (a lane adds into the block) marks them for the next block.
    static void clearBlock(FrameBlock& block, int& dirtyFrames, int frames, bool written);
    bool isLaneOutput(const StereoFrame* frame) const;
    StereoFrame* resolve(const LaneRouting& routing, bool input, bool& valid);
};

} // namespace vemo
