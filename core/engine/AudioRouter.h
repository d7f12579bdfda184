#pragma once

#include "core/engine/LaneRouting.h"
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
    /// Host channels of the current render call (a mono bus has both on its one channel; a
    /// missing channel is null).
    std::vector<const float*> inputLeft, inputRight;
    std::vector<float*> outputLeft, outputRight;

private:
    StereoFrame* resolve(const LaneRouting& routing, bool input, bool& valid);
};

} // namespace vemo
