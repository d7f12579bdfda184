#pragma once

#include "core/engine/LaneVoiceState.h"
#include "core/engine/MIDIMessage.h"
#include "core/engine/MIDIRouter.h"
#include "core/engine/ModuleKernel.h"
#include "core/engine/ModuleLaneType.h"
#include "core/engine/RenderBlock.h"
#include "core/engine/StereoFrame.h"

#include <cstdint>
#include <memory>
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

    /// What a lane takes from the engine to render frames of a block.
    struct BlockIO {
        RenderBlock::Rows left = nullptr; ///< the engine's scratch rows, one per frame
        RenderBlock::Rows right = nullptr;
        RenderBlock::Rows pitch = nullptr;
        const double* beat = nullptr; ///< beat position of each frame
        uint64_t engineBlock = 0;
        int engineFrames = 1;
        MIDIRouter* midi = nullptr;
        std::size_t laneIndex = 0;
        const StereoFrame* audioInput = nullptr; ///< per frame, or null for silence
        StereoFrame* audioOutput = nullptr;      ///< per frame, added into; null for none
        bool stepped = false;                    ///< frame by frame (see DSPKernel)
        /// The lane may skip stretches while it is at rest (see renderBlock).
        bool mayRest = false;
        /// The lane's voices may rest behind their gain stage (see renderBlock).
        bool voicesMayRest = false;

        /// Frames first ... end - 1 of the engine's block and its rows.
        RenderBlock block(int first, int end) const {
            RenderBlock b;
            b.frames = end - first;
            b.offset = first;
            b.engineFrames = engineFrames;
            b.engineBlock = engineBlock;
            b.left = left + first;
            b.right = right + first;
            b.pitch = pitch + first;
            b.beat = beat + first;
            return b;
        }
    };
    /// Frames from ... to - 1 of the engine's block, with exactly the results of `process`
    /// called for them one after the other: stretches cut where MIDI arrives, each rendered by
    /// every module in turn. When `io.mayRest`, a stretch that brings nothing (no MIDI, no
    /// parameter that moves, no modulation arriving, exact zeros as audio input) while every
    /// module is at rest is skipped: no module runs, the lane adds zeros to its output, and
    /// every module's state stays what rendering would have left it.
    ///
    /// When `io.voicesMayRest`, an Instrument lane whose every voice is silenced by a gain stage
    /// (ModuleKernel::silencesVoices) suspends the modules before that stage while they can
    /// (ModuleKernel::RestRole) and nothing arrives for them: pitch processors and modulators
    /// that do not hear audio run on, oscillators only move their phases on, filters stand
    /// still. The output is the same (exact zeros from every voice). When the voices resume,
    /// the frames of the rest are replayed through the suspended modules as far back as their
    /// states need to forget where they started (at most the whole rest, which is then exact),
    /// so what the next note sounds differs from rendering throughout by less than 1e-6
    /// relative.
    void renderBlock(const BlockIO& io, int from, int to);
    /// Frames from ... to - 1 of the engine's block, with MIDI at `from` at most, through the
    /// lane's modules firstModule ... endModule - 1 only: a lane rendered in pieces, each frame
    /// range passing through all its pieces, with other lanes' pieces between them. The piece
    /// that `opens` takes the lane's input and voice allocation first, the one that `closes`
    /// puts out the lane's output after; the pieces in between go in module order, but for
    /// modules that do not use the lane's signal (ModuleKernel::usesLaneSignal), which may come
    /// earlier. The results are those of renderBlock for the same frames. The lane never rests
    /// here.
    void renderModules(const BlockIO& io, int from, int to, std::size_t firstModule,
                       std::size_t endModule, bool opens, bool closes);
    /// Frames skipped at rest since the lane was made (for tests and benchmarks).
    uint64_t restingFrames() const { return skippedFrames; }
    /// Its modules were all reset (under the graph lock): a rest in progress ends with nothing
    /// to replay.
    void forgetRest() {
        voicesResting = false;
        skippedLast = false;
    }
    /// Frames rendered with the voices resting since the lane was made (tests and benchmarks).
    uint64_t voiceRestingFrames() const { return restedFrames; }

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
    template <int N>
    void renderStretch(const BlockIO& io, MIDIMessageVector& midi, int first, int end);
    /// A stretch's start: voice allocation and the rows as it leaves them.
    template <int N>
    RenderBlock openStretch(const BlockIO& io, MIDIMessageVector& midi, int first, int end);
    /// Modules first ... end - 1 over the stretch.
    template <int N>
    void renderModuleRange(MIDIMessageVector& midi, RenderBlock& b, std::size_t first,
                           std::size_t end);
    /// A stretch's end: the voices summed into the output, the voice state of its last frame.
    template <int N> void closeStretch(const BlockIO& io, RenderBlock& b);
    /// Modules first ... end - 1 (none with a block form) frame after frame.
    template <int N>
    void renderFrames(std::size_t first, std::size_t end, MIDIMessageVector& midi, RenderBlock& b);

    /// Whether frames first ... end - 1 may be skipped (see renderBlock); MIDI already checked.
    bool resting(const BlockIO& io, int first, int end);
    /// What a skipped stretch leaves: the voice state of a stretch without events, zeros out.
    void skipStretch(const BlockIO& io, int first, int end);

    /// Renders frames first ... end - 1 with the voices resting and returns true, beginning a
    /// rest when they can start one; otherwise resumes a rest in progress and returns false.
    bool restVoices(const BlockIO& io, MIDIMessageVector& midi, int first, int end);
    /// Whether the voices can rest through the stretch: finds the gain stage and every
    /// module's part (restRoles) as it stands now.
    bool planRest(const BlockIO& io);
    template <int N>
    void renderResting(const BlockIO& io, MIDIMessageVector& midi, int first, int end);
    /// Module k alone over the block, as a stretch renders it.
    template <int N> void renderModule(std::size_t k, MIDIMessageVector& midi, RenderBlock& b);
    /// One pass of the replay over the last `frames` frames of the rest.
    template <int N> void replay(int64_t frames, bool measuring);
    /// Ends a rest: replays its latest frames through the suspended modules, then lets every
    /// module go on as usual. Render thread, or an edit under the graph lock.
    void resumeVoices();

    bool voicesResting = false;
    std::size_t gainStage = 0;
    uint64_t restFrames = 0; ///< of the rest in progress
    uint64_t restedFrames = 0;
    uint64_t restTargetsRevision = 0;
    /// Each module's part in the rest, one per module (sized by the edits).
    std::vector<ModuleKernel::RestRole> restRoles;
    /// Rows the replay renders through, the engine's being in use by the stretch.
    struct ReplayRows {
        std::array<std::array<double, 8>, RenderBlock::maxFrames> left, right, pitch;
        std::array<double, RenderBlock::maxFrames> beat{};
        /// Room for the pitch factor of a resting stretch (RenderBlock::pitchScale).
        std::array<double, RenderBlock::maxFrames> scale{};
    };
    std::unique_ptr<ReplayRows> replayRows;

    uint64_t skippedFrames = 0;
    /// The lane skipped its latest stretch (its modules are still at rest).
    bool skippedLast = false;
    /// While the voices rest: the modules from the gain stage on were skipped at rest.
    bool restQuiet = false;
    /// The module that last kept the lane from resting, asked first.
    std::size_t busyModule = 0;
    /// Frames after a stretch's first carry no MIDI and no voice events: these stand in.
    MIDIMessageVector quietMIDI;
    std::vector<VoiceEvent> parkedEvents;
    /// The stretch a lane rendered in pieces has open between its pieces.
    RenderBlock openBlock;

    /// The modules in processing order: the per-sample loop walks this, never the map.
    std::vector<ModuleKernel*> kernels;
};

} // namespace vemo
