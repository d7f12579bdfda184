#pragma once

#include "core/engine/LaneVoiceState.h"
#include "core/engine/MIDIMessage.h"
#include "core/engine/ModuleKernel.h"
#include "core/engine/ModuleLaneType.h"
#include "core/engine/StereoFrame.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace vemo {

using ModuleMap = std::unordered_map<uint64_t, ModuleKernel*>;

/// One lane of the engine's graph: its type, voice count, modules in processing order and the
/// voice state they share. Edits run under the graph lock; process runs on the render thread
/// while it holds that lock.
class KernelLane {
public:
    explicit KernelLane(ModuleLaneType type);

    /// Every module back to rest, then the voice state.
    void reset();
    /// Audio and MIDI lanes keep one voice; an Instrument lane takes the polyphony. Modules
    /// get the new count and are reset only when the count changes.
    void setPolyphony(int64_t polyphony);
    /// Changes the kind of lane (its voice count follows through setPolyphony).
    void setLaneType(ModuleLaneType type, int64_t polyphony);
    /// False (nothing changed) when the position is beyond the end.
    bool insertModule(ModuleKernel* module, std::size_t position);
    void appendModule(ModuleKernel* module);
    /// False when the module is not in this lane.
    bool removeModule(ModuleKernel* module);
    /// Positions count after the removal; false when either is out of range.
    bool moveModule(std::size_t from, std::size_t to);
    /// Null when the position is out of range.
    ModuleKernel* moduleAt(std::size_t position) const;
    /// Lets every module's targets fall back and removes the modules from the engine's map.
    void removeAllModules(ModuleMap& graphModules);
    /// One sample: the frame comes in as the lane's input and leaves as its output.
    void process(MIDIMessageVector& midi, StereoFrame& frame, double beatPosition);

    std::size_t moduleCount() const { return kernels.size(); }

    ModuleLaneType laneType;
    int64_t voiceCount = 1;
    LaneVoiceState voiceState;
    std::vector<uint64_t> moduleOrder;
    ModuleMap modules;
    /// Set by edits of note-making modules: the next sample starts with All Notes Off. Several
    /// edits before that sample add up; none cancels another's request.
    bool noteFlush = false;

private:
    void adopt(ModuleKernel* module);
    template <int N> void runModules(MIDIMessageVector& midi, double beatPosition);

    /// The modules in processing order: the per-sample loop walks this, never the map.
    std::vector<ModuleKernel*> kernels;
};

} // namespace vemo
