#include "core/engine/KernelLane.h"

#include "core/engine/FastMath.h"
#include "core/engine/TargetClones.h"
#include "core/engine/VemoMath.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace vemo {

namespace {
constexpr std::size_t maxModulesReserve = 32;
}

KernelLane::KernelLane(ModuleLaneType type)
    : laneType(type), voiceState(type), replayRows(std::make_unique<ReplayRows>()) {
    moduleOrder.reserve(maxModulesReserve);
    kernels.reserve(maxModulesReserve);
    restRoles.reserve(maxModulesReserve);
    modules.max_load_factor(1.0f);
    quietMIDI.reserve(midiVectorReserve);
    parkedEvents.reserve(LaneVoiceState::voiceEventReserve);
}

void KernelLane::reset() {
    skippedLast = false;
    // Every module starts afresh: nothing of the rest is left to replay.
    voicesResting = false;
    for (ModuleKernel* k : kernels) k->reset();
    voiceState.reset();
}

void KernelLane::setPolyphony(int64_t polyphony) {
    const int64_t count =
        laneType == ModuleLaneType::instrument && isSupportedVoiceCount(polyphony) ? polyphony : 1;
    const bool changed = count != voiceCount;
    voiceCount = count;
    voiceState.laneType = laneType;
    voiceState.voiceCount = count;
    if (!changed) return;
    voicesResting = false;
    skippedLast = false;
    for (ModuleKernel* k : kernels) {
        k->setVoiceCount(count);
        k->reset();
    }
}

void KernelLane::setLaneType(ModuleLaneType type, int64_t polyphony) {
    laneType = type;
    voiceState.laneType = type;
    setPolyphony(polyphony);
}

void KernelLane::adopt(ModuleKernel* module) {
    modules[module->moduleAddress] = module;
    noteFlush = noteFlush || module->needsNoteFlush();
    module->setVoiceCount(voiceCount);
    module->reset();
}

bool KernelLane::insertModule(ModuleKernel* module, std::size_t position) {
    skippedLast = false;
    if (module == nullptr || position > kernels.size()) return false;
    if (voicesResting) resumeVoices();
    moduleOrder.insert(moduleOrder.begin() + static_cast<std::ptrdiff_t>(position),
                       module->moduleAddress);
    kernels.insert(kernels.begin() + static_cast<std::ptrdiff_t>(position), module);
    restRoles.resize(kernels.size());
    adopt(module);
    return true;
}

void KernelLane::appendModule(ModuleKernel* module) {
    insertModule(module, kernels.size());
}

bool KernelLane::removeModule(ModuleKernel* module) {
    const auto found = std::find(kernels.begin(), kernels.end(), module);
    if (found == kernels.end()) return false;
    if (voicesResting) resumeVoices();
    skippedLast = false;
    const auto position = found - kernels.begin();
    kernels.erase(found);
    restRoles.resize(kernels.size());
    moduleOrder.erase(moduleOrder.begin() + position);
    modules.erase(module->moduleAddress);
    noteFlush = noteFlush || module->needsNoteFlush();
    return true;
}

bool KernelLane::moveModule(std::size_t from, std::size_t to) {
    skippedLast = false;
    if (from >= kernels.size() || to >= kernels.size()) return false;
    if (voicesResting) resumeVoices();
    ModuleKernel* moved = kernels[from];
    const bool distanceOne = (from > to ? from - to : to - from) == 1;
    const bool flush = distanceOne ? moved->needsNoteFlush() && kernels[to]->needsNoteFlush()
                                   : moved->needsNoteFlush();
    kernels.erase(kernels.begin() + static_cast<std::ptrdiff_t>(from));
    kernels.insert(kernels.begin() + static_cast<std::ptrdiff_t>(to), moved);
    const uint64_t address = moduleOrder[from];
    moduleOrder.erase(moduleOrder.begin() + static_cast<std::ptrdiff_t>(from));
    moduleOrder.insert(moduleOrder.begin() + static_cast<std::ptrdiff_t>(to), address);
    noteFlush = noteFlush || flush;
    return true;
}

ModuleKernel* KernelLane::moduleAt(std::size_t position) const {
    return position < kernels.size() ? kernels[position] : nullptr;
}

void KernelLane::removeAllModules(ModuleMap& graphModules) {
    skippedLast = false;
    voicesResting = false;
    for (ModuleKernel* k : kernels) {
        k->clearModulationTargets();
        graphModules.erase(k->moduleAddress);
    }
    kernels.clear();
    restRoles.clear();
    moduleOrder.clear();
    modules.clear();
}

template <int N> void KernelLane::runModules(MIDIMessageVector& midi, double beatPosition) {
    for (ModuleKernel* k : kernels) {
        if constexpr (N == 1)
            k->process1(midi, voiceState, beatPosition);
        else if constexpr (N == 2)
            k->process2(midi, voiceState, beatPosition);
        else if constexpr (N == 4)
            k->process4(midi, voiceState, beatPosition);
        else
            k->process8(midi, voiceState, beatPosition);
    }
}

void KernelLane::process(MIDIMessageVector& midi, StereoFrame& frame, double beatPosition) {
    if (noteFlush) {
        noteFlush = false;
        midi.clear();
        appendAllNotesOff(midi);
    }
    voiceState.processMIDI(midi, frame.left, frame.right);

    int voices = 1;
    switch (voiceCount) {
    case 2:
        runModules<2>(midi, beatPosition);
        voices = 2;
        break;
    case 4:
        runModules<4>(midi, beatPosition);
        voices = 4;
        break;
    case 8:
        runModules<8>(midi, beatPosition);
        voices = 8;
        break;
    default:
        runModules<1>(midi, beatPosition);
        break;
    }

    if (laneType == ModuleLaneType::midi) {
        frame = StereoFrame{};
        return;
    }
    double left = 0.0, right = 0.0;
    for (int k = 0; k < voices; ++k) {
        left += voiceState.left[k];
        right += voiceState.right[k];
    }
    // A runaway or NaN inside the lane is silenced here, so it never reaches a bus, another
    // lane or the host.
    frame = StereoFrame{finiteOrZero(left), finiteOrZero(right)};
}

namespace {

template <int N>
void processFrame(ModuleKernel& k, MIDIMessageVector& midi, LaneVoiceState& voices, double beat) {
    if constexpr (N == 1)
        k.process1(midi, voices, beat);
    else if constexpr (N == 2)
        k.process2(midi, voices, beat);
    else if constexpr (N == 4)
        k.process4(midi, voices, beat);
    else
        k.process8(midi, voices, beat);
}

template <int N> bool channelsAlike(const RenderBlock& b) {
    for (int f = 0; f < b.frames; ++f)
        for (int k = 0; k < N; ++k)
            if (b.left[f][k] != b.right[f][k]) return false;
    return true;
}

/// Adds +0 to both channels of `frames` frames (what a lane that renders zeros adds: a -0
/// already there turns +0), two frames to a vector.
VEMO_AVX_CLONES void addSilence(StereoFrame* out, int frames) {
    double* p = &out[0].left;
    int i = 0;
    for (; i + 4 <= 2 * frames; i += 4) store4(p + i, load4(p + i) + double4{});
    for (; i < 2 * frames; ++i) p[i] += 0.0;
}

/// Every voice of both channels' rows to +0.0, on the widest vectors there are.
VEMO_AVX_CLONES void clearRows(RenderBlock::Rows left, RenderBlock::Rows right, int frames) {
    for (int f = 0; f < frames; ++f)
        for (int k = 0; k < 8; k += 4) {
            store4(&left[f][k], double4{});
            store4(&right[f][k], double4{});
        }
}

/// Four frames' voices of one channel summed in voice order, a frame to a lane: the rows
/// turned so that each vector holds one voice of the four frames.
template <int N>
[[gnu::always_inline]] inline double4 sumFourFrames(const std::array<double, 8>* rows) {
    double4 sum{};
#pragma GCC unroll 2
    for (int k = 0; k < N; k += 4) {
        const double4 r0 = load4(&rows[0][k]);
        const double4 r1 = load4(&rows[1][k]);
        const double4 r2 = load4(&rows[2][k]);
        const double4 r3 = load4(&rows[3][k]);
        const double4 t0 = __builtin_shufflevector(r0, r1, 0, 4, 2, 6);
        const double4 t1 = __builtin_shufflevector(r0, r1, 1, 5, 3, 7);
        const double4 t2 = __builtin_shufflevector(r2, r3, 0, 4, 2, 6);
        const double4 t3 = __builtin_shufflevector(r2, r3, 1, 5, 3, 7);
        sum += __builtin_shufflevector(t0, t2, 0, 1, 4, 5);
        sum += __builtin_shufflevector(t1, t3, 0, 1, 4, 5);
        sum += __builtin_shufflevector(t0, t2, 2, 3, 6, 7);
        sum += __builtin_shufflevector(t1, t3, 2, 3, 6, 7);
    }
    return sum;
}

/// Each frame's voices summed in voice order, a runaway or NaN silenced, added into `out`. Four
/// frames at a time where there are four voices or more, then frame by frame with both
/// channels of a frame on one vector; every sum adds the voices in the same order either way.
template <int N> VEMO_AVX_CLONES void sumVoices(const RenderBlock& b, StereoFrame* out) {
    const int frames = b.frames;
    const RenderBlock::Rows leftRows = b.left;
    const RenderBlock::Rows rightRows = b.right;
    const bool alike = b.channelsAlike;
    int f = 0;
    if constexpr (N >= 4) {
        for (; f + 4 <= frames; f += 4) {
            double4 left = sumFourFrames<N>(leftRows + f);
            double4 right = alike ? left : sumFourFrames<N>(rightRows + f);
            left = fastmath::finiteOrZeroLanes(left);
            right = fastmath::finiteOrZeroLanes(right);
            double* const o = &out[f].left;
            store4(o, load4(o) + __builtin_shufflevector(left, right, 0, 4, 1, 5));
            store4(o + 4, load4(o + 4) + __builtin_shufflevector(left, right, 2, 6, 3, 7));
        }
    }
    for (; f < frames; ++f) {
        double left = 0.0;
        for (int k = 0; k < N; ++k) left += leftRows[f][k];
        double right = left;
        if (!alike) {
            right = 0.0;
            for (int k = 0; k < N; ++k) right += rightRows[f][k];
        }
        const double2 kept = fastmath::finiteOrZeroLanes(makeDouble2(left, right));
        double2 o;
        std::memcpy(&o, static_cast<const void*>(&out[f]), sizeof o);
        o += kept;
        std::memcpy(static_cast<void*>(&out[f]), &o, sizeof o);
    }
}

/// Zeros as every voice's audio, in vector stores (a loop of them becomes a call to memset).
template <int N> void silenceVoices(LaneVoiceState& voices) {
    using V = VoicesOf<N>;
    constexpr int W = voiceWidth<N>;
    for (int k = 0; k < N; k += W) {
        storeVoices(&voices.left[k], V{});
        storeVoices(&voices.right[k], V{});
    }
}

} // namespace

void KernelLane::renderBlock(const BlockIO& io, int from, int to) {
    MIDIMessageVector& midi = io.midi->laneMessages[io.laneIndex];
    const uint64_t inputFrames = io.midi->laneInputFrames(io.laneIndex);
    int f = from;
    while (f < to) {
        int end = f + 1;
        if (!io.stepped && end < to) {
            // The stretch runs on until the next frame that brings MIDI.
            const uint64_t later = inputFrames >> end;
            end = later != 0 ? std::min(to, end + std::countr_zero(later)) : to;
        }
        io.midi->prepareLaneInput(io.laneIndex, f);
        if (noteFlush) {
            noteFlush = false;
            midi.clear();
            appendAllNotesOff(midi);
        }
        if (io.mayRest && midi.empty() && resting(io, f, end)) {
            if (voicesResting) resumeVoices();
            skipStretch(io, f, end);
            skippedLast = true;
            io.midi->collectLaneOutput(io.laneIndex, f);
            f = end;
            continue;
        }
        skippedLast = false;
        if ((io.voicesMayRest || voicesResting) && restVoices(io, midi, f, end)) {
            io.midi->collectLaneOutput(io.laneIndex, f);
            f = end;
            continue;
        }
        forVoiceCount(voiceCount, [&]<int N>() { renderStretch<N>(io, midi, f, end); });
        io.midi->collectLaneOutput(io.laneIndex, f);
        // The frames after the first brought nothing: the vector ends empty, as they leave it.
        if (end - f > 1) midi.clear();
        f = end;
    }
}

bool KernelLane::resting(const BlockIO& io, int first, int end) {
    if (laneType == ModuleLaneType::midi) return false;
    const std::size_t count = kernels.size();
    // A lane that skipped its last stretch still has every module at rest: skipping changes
    // nothing, and what could wake a module (values, modulation, input, notes) is asked below.
    if (!skippedLast) {
        // A busy lane stays busy for the module that kept it busy last time (an oscillator,
        // an LFO): one question per stretch.
        if (busyModule < count && !kernels[busyModule]->atRest()) return false;
        for (std::size_t k = 0; k < count; ++k)
            if (!kernels[k]->atRest()) {
                busyModule = k;
                return false;
            }
    }
    for (const ModuleKernel* k : kernels)
        if (!k->parametersSettled(io.engineBlock)) return false;
    if (laneType == ModuleLaneType::audio && io.audioInput != nullptr)
        for (int f = first; f < end; ++f)
            if (io.audioInput[f].left != 0.0 || io.audioInput[f].right != 0.0) return false;
    return true;
}

void KernelLane::skipStretch(const BlockIO& io, int first, int end) {
    // As a stretch without MIDI leaves the voice state: no voice events, and every voice's
    // audio zero (every module at rest puts out zeros from silence).
    LaneVoiceState& voices = voiceState;
    voices.voiceEvents.clear();
    voices.startedFromSilence = false;
    for (int64_t k = 0; k < voiceCount && k < 8; ++k) {
        voices.left[k] = 0.0;
        voices.right[k] = 0.0;
    }
    // Zeros added, as the lane's rendered frames would add them (a bus holding -0 turns +0).
    if (StereoFrame* out = io.audioOutput) addSilence(out + first, end - first);
    skippedFrames += static_cast<uint64_t>(end - first);
}

// ---- Resting voices ----------------------------------------------------------------------

bool KernelLane::planRest(const BlockIO& io) {
    using Role = ModuleKernel::RestRole;
    const std::size_t count = kernels.size();
    // The gain stage: the last module that silences every voice. Before it there must be
    // something to suspend.
    std::size_t gain = count;
    for (std::size_t k = count; k-- > 0;)
        if (kernels[k]->silencesVoices()) {
            gain = k;
            break;
        }
    if (gain == count || gain == 0) return false;
    if (voicesResting) {
        // A rest goes on while its gain stage silences and nothing reaches what replays: the
        // parts stay what they were (they change only with events and values, which the
        // settledness shows).
        if (gain != gainStage) return false;
        for (std::size_t k = 0; k < gain; ++k)
            if (restRoles[k] != Role::runs && !kernels[k]->parametersSettled(io.engineBlock))
                return false;
        uint64_t revision = 0;
        for (std::size_t k = 0; k < count; ++k) revision += kernels[k]->targetsRevision;
        return revision == restTargetsRevision;
    }
    for (std::size_t k = 0; k < gain; ++k) {
        ModuleKernel& m = *kernels[k];
        const Role role = m.restRole();
        if (role == Role::blocks) return false;
        // Whatever replays must not have moved since the rest began.
        if (role != Role::runs && !m.parametersSettled(io.engineBlock)) return false;
        restRoles[k] = role;
    }
    // Modulators: a suspended one pushes nothing, which only targets that take no values while
    // the voices rest can stand (oscillators and suspended modules, standing still anyway);
    // one that renders must reach nothing that replays. (The targets stay as they are while
    // their revisions do.)
    auto ownerRole = [&](const KernelParameter* target) {
        for (std::size_t k = 0; k < gain; ++k) {
            const std::vector<KernelParameter>& p = kernels[k]->parameters;
            if (!std::less<const void*>()(target, p.data()) &&
                std::less<const void*>()(target, p.data() + p.size()))
                return restRoles[k];
        }
        return Role::runs;
    };
    uint64_t revision = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const ModuleKernel& m = *kernels[k];
        revision += m.targetsRevision;
        if (!m.isModulator) continue;
        const bool suspended = k < gain && restRoles[k] == Role::suspends;
        for (const KernelParameter* target : m.modulationTargets) {
            const Role owner = ownerRole(target);
            const bool still = owner == Role::tracks || owner == Role::suspends;
            if (suspended ? !still : owner != Role::runs) return false;
        }
    }
    // Last, as it may take a little working out (once for settled values): every suspended
    // state must forget its start within the longest replay.
    for (std::size_t k = 0; k < gain; ++k)
        if (restRoles[k] == Role::suspends &&
            kernels[k]->replayFramesNeeded() > ModuleKernel::maxReplayFrames)
            return false;
    gainStage = gain;
    restTargetsRevision = revision;
    return true;
}

bool KernelLane::restVoices(const BlockIO& io, MIDIMessageVector& midi, int first, int end) {
    const bool rest =
        io.voicesMayRest && laneType == ModuleLaneType::instrument && midi.empty() && planRest(io);
    if (!rest) {
        if (voicesResting) resumeVoices();
        return false;
    }
    if (!voicesResting) {
        for (std::size_t k = 0; k < gainStage; ++k)
            if (restRoles[k] != ModuleKernel::RestRole::runs) kernels[k]->beginRest();
        voicesResting = true;
        restQuiet = false;
        restFrames = 0;
    }
    forVoiceCount(voiceCount, [&]<int N>() { renderResting<N>(io, midi, first, end); });
    restFrames += static_cast<uint64_t>(end - first);
    restedFrames += static_cast<uint64_t>(end - first);
    return true;
}

template <int N>
void KernelLane::renderModule(std::size_t k, MIDIMessageVector& midi, RenderBlock& b) {
    if (kernels[k]->rendersBlocks()) {
        kernels[k]->processBlock(midi, voiceState, b);
        return;
    }
    b.spreadPitch();
    renderFrames<N>(k, k + 1, midi, b);
}

template <int N>
void KernelLane::renderResting(const BlockIO& io, MIDIMessageVector& midi, int first, int end) {
    using Role = ModuleKernel::RestRole;
    LaneVoiceState& voices = voiceState;
    // What the voice allocation does without messages (the voices rest only then).
    voices.voiceEvents.clear();
    voices.startedFromSilence = false;
    silenceVoices<N>(voices);
    for (int k = 0; k < N; ++k) voices.pitch[k] = voices.notePitch[k];

    RenderBlock b = io.block(first, end);
    for (int k = 0; k < N; ++k) b.pitch[0][k] = voices.notePitch[k];
    b.pitchSteady = true;
    b.channelsAlike = true;
    b.pitchScale = replayRows->scale.data();

    // Before the gain stage: the pitch processors and the modulators that run as usual, the
    // oscillators moving their phases on; nothing writes audio. The pitch processors' values
    // were all found settled (planRest).
    for (std::size_t k = 0; k < gainStage; ++k) {
        const Role role = restRoles[k];
        if (role == Role::pitch) {
            b.valuesSettled = true;
            renderModule<N>(k, midi, b);
            b.valuesSettled = false;
        } else if (role == Role::runs) {
            renderModule<N>(k, midi, b);
        } else if (role == Role::tracks) {
            kernels[k]->trackRest(b);
        }
    }
    // From the gain stage on, the modules hear silence: skipped while every one of them is at
    // rest, as a lane at rest is.
    const std::size_t count = kernels.size();
    // Modules that were skipped at rest last stretch are still at rest (they heard nothing).
    bool quiet = true;
    for (std::size_t k = gainStage; k < count && quiet; ++k)
        quiet =
            (restQuiet || kernels[k]->atRest()) && kernels[k]->parametersSettled(io.engineBlock);
    restQuiet = quiet;
    // What the voices' pitch was at the last frame, and every row of it for whatever renders on.
    if (b.pitchScaled) {
        if (quiet) {
            const double scale = b.pitchScaleLast;
            for (int k = 0; k < N; ++k) b.pitch[b.frames - 1][k] = b.pitch[0][k] * scale;
            b.pitchScaled = false;
        } else {
            b.spreadPitch();
        }
    }
    b.pitchScale = nullptr;
    b.fillPitchScale = nullptr;
    if (quiet) {
        if (StereoFrame* out = io.audioOutput) addSilence(out + first, end - first);
        silenceVoices<N>(voices);
    } else {
        clearRows(b.left, b.right, b.frames);
        b.channelsAlike = true;
        for (std::size_t k = gainStage; k < count;) {
            if (kernels[k]->rendersBlocks()) {
                kernels[k]->processBlock(midi, voices, b);
                ++k;
                continue;
            }
            std::size_t runEnd = k + 1;
            while (runEnd < count && !kernels[runEnd]->rendersBlocks()) ++runEnd;
            b.spreadPitch();
            renderFrames<N>(k, runEnd, midi, b);
            b.channelsAlike = channelsAlike<N>(b);
            k = runEnd;
        }
        if (StereoFrame* out = io.audioOutput) sumVoices<N>(b, out + first);
        const int last = b.frames - 1;
        for (int k = 0; k < N; ++k) {
            voices.left[k] = b.left[last][k];
            voices.right[k] = b.right[last][k];
        }
    }
    const int last = b.frames - 1;
    for (int k = 0; k < N; ++k) voices.pitch[k] = b.pitch[b.pitchSteady ? 0 : last][k];
    if (b.frames > 1) {
        voices.voiceEvents.clear();
        voices.startedFromSilence = false;
    }
}

template <int N> void KernelLane::replay(int64_t frames, bool measuring) {
    using Role = ModuleKernel::RestRole;
    ReplayRows& rows = *replayRows;
    MIDIMessageVector& midi = quietMIDI;
    for (int64_t done = 0; done < frames;) {
        const int n = static_cast<int>(std::min<int64_t>(frames - done, RenderBlock::maxFrames));
        RenderBlock b;
        b.frames = n;
        b.left = rows.left.data();
        b.right = rows.right.data();
        b.pitch = rows.pitch.data();
        b.beat = rows.beat.data();
        // No MIDI and no voice events: the frames of a rest brought none.
        b.startsStretch = false;
        b.channelsAlike = true;
        for (int k = 0; k < N; ++k) b.pitch[0][k] = voiceState.notePitch[k];
        b.pitchSteady = true;
        if (!measuring) clearRows(b.left, b.right, n);
        for (std::size_t k = 0; k < gainStage; ++k) {
            const Role role = restRoles[k];
            if (role == Role::pitch)
                renderModule<N>(k, midi, b);
            else if (role == Role::tracks || (role == Role::suspends && !measuring))
                kernels[k]->replayRest(b);
        }
        done += n;
    }
}

void KernelLane::resumeVoices() {
    using Role = ModuleKernel::RestRole;
    voicesResting = false;
    const std::size_t stage = std::min(gainStage, kernels.size());
    // How far back the replay reaches: as far as the suspended states need, and no further
    // than the rest (a replay of the whole rest starts from where the rest began, exactly).
    int64_t needed = 0;
    for (std::size_t k = 0; k < stage; ++k)
        if (restRoles[k] == Role::suspends)
            needed = std::max(needed, kernels[k]->replayFramesNeeded());
    const auto rested = static_cast<int64_t>(restFrames);
    const int64_t frames = std::min(needed, rested);
    const bool wholeRest = frames == rested;
    auto begin = [&](bool measuring) {
        for (std::size_t k = 0; k < stage; ++k)
            if (restRoles[k] != Role::runs) kernels[k]->beginReplay(frames, wholeRest, measuring);
    };
    auto pass = [&](bool measuring) {
        forVoiceCount(voiceCount, [&]<int N>() { replay<N>(frames, measuring); });
    };
    if (frames > 0) {
        if (!wholeRest) {
            begin(true);
            pass(true);
        }
        begin(false);
        pass(false);
    }
    for (std::size_t k = 0; k < stage; ++k)
        if (restRoles[k] != Role::runs) kernels[k]->endRest();
}

template <int N>
void KernelLane::renderStretch(const BlockIO& io, MIDIMessageVector& midi, int first, int end) {
    RenderBlock b = openStretch<N>(io, midi, first, end);
    renderModuleRange<N>(midi, b, 0, kernels.size());
    closeStretch<N>(io, b);
}

template <int N>
RenderBlock KernelLane::openStretch(const BlockIO& io, MIDIMessageVector& midi, int first,
                                    int end) {
    LaneVoiceState& voices = voiceState;
    const StereoFrame input = io.audioInput != nullptr ? io.audioInput[first] : StereoFrame{};
    voices.processMIDI(midi, input.left, input.right);

    RenderBlock b = io.block(first, end);
    // Every frame as the voice allocation leaves it: silent voices at their note pitch in an
    // Instrument lane, the input in an Audio lane; a MIDI lane keeps what its voices hold.
    switch (laneType) {
    case ModuleLaneType::instrument:
        // Silent voices: cleared only for the first kernel that reads them.
        b.rowsClear = true;
        for (int k = 0; k < N; ++k) b.pitch[0][k] = voices.notePitch[k];
        b.pitchSteady = true;
        b.channelsAlike = true;
        break;
    case ModuleLaneType::audio: {
        bool alike = true;
        for (int f = 0; f < b.frames; ++f) {
            const StereoFrame in =
                io.audioInput != nullptr ? io.audioInput[first + f] : StereoFrame{};
            b.left[f][0] = in.left;
            b.right[f][0] = in.right;
            alike = alike && in.left == in.right;
        }
        b.pitch[0][0] = voices.notePitch[0];
        b.pitchSteady = true;
        b.channelsAlike = alike;
        break;
    }
    case ModuleLaneType::midi:
        for (int f = 0; f < b.frames; ++f)
            for (int k = 0; k < N; ++k) {
                b.left[f][k] = voices.left[k];
                b.right[f][k] = voices.right[k];
                b.pitch[f][k] = voices.pitch[k];
            }
        b.channelsAlike = false;
        break;
    }
    return b;
}

template <int N>
void KernelLane::renderModuleRange(MIDIMessageVector& midi, RenderBlock& b, std::size_t first,
                                   std::size_t end) {
    for (std::size_t k = first; k < end;) {
        if (kernels[k]->rendersBlocks()) {
            if (b.rowsClear && !kernels[k]->takesClearRows()) {
                clearRows(b.left, b.right, b.frames);
                b.rowsClear = false;
            }
            kernels[k]->processBlock(midi, voiceState, b);
            ++k;
            continue;
        }
        if (b.rowsClear) {
            clearRows(b.left, b.right, b.frames);
            b.rowsClear = false;
        }
        std::size_t runEnd = k + 1;
        while (runEnd < end && !kernels[runEnd]->rendersBlocks()) ++runEnd;
        b.spreadPitch();
        renderFrames<N>(k, runEnd, midi, b);
        b.channelsAlike = channelsAlike<N>(b);
        k = runEnd;
    }
}

template <int N> void KernelLane::closeStretch(const BlockIO& io, RenderBlock& b) {
    LaneVoiceState& voices = voiceState;
    const int first = b.offset;
    // Rows no module wrote are still to be cleared (a lane of block kernels that took them clear).
    if (b.rowsClear) {
        clearRows(b.left, b.right, b.frames);
        b.rowsClear = false;
    }
    if (StereoFrame* out = io.audioOutput) {
        if (laneType != ModuleLaneType::midi)
            sumVoices<N>(b, out + first);
        else
            for (int f = 0; f < b.frames; ++f) out[first + f] += StereoFrame{};
    }

    // The voice state as the stretch's last frame leaves it.
    const int last = b.frames - 1;
    for (int k = 0; k < N; ++k) {
        voices.left[k] = b.left[last][k];
        voices.right[k] = b.right[last][k];
        voices.pitch[k] = b.pitch[b.pitchSteady ? 0 : last][k];
    }
    if (b.frames > 1) {
        voices.voiceEvents.clear();
        voices.startedFromSilence = false;
    }
}

void KernelLane::renderModules(const BlockIO& io, int from, int to, std::size_t firstModule,
                               std::size_t endModule, bool opens, bool closes) {
    MIDIMessageVector& midi = io.midi->laneMessages[io.laneIndex];
    endModule = std::min(endModule, kernels.size());
    if (opens) {
        // Rendered in pieces, the lane neither rests nor skips: what rested catches up first.
        if (voicesResting) resumeVoices();
        skippedLast = false;
        io.midi->prepareLaneInput(io.laneIndex, from);
        if (noteFlush) {
            noteFlush = false;
            midi.clear();
            appendAllNotesOff(midi);
        }
    }
    auto piece = [&]<int N>() {
        if (opens) openBlock = openStretch<N>(io, midi, from, to);
        renderModuleRange<N>(midi, openBlock, firstModule, endModule);
        if (closes) closeStretch<N>(io, openBlock);
    };
    forVoiceCount(voiceCount, piece);
    if (closes) {
        io.midi->collectLaneOutput(io.laneIndex, from);
        if (to - from > 1) midi.clear();
    }
}

template <int N>
void KernelLane::renderFrames(std::size_t first, std::size_t end, MIDIMessageVector& midi,
                              RenderBlock& b) {
    LaneVoiceState& voices = voiceState;
    for (int f = 0; f < b.frames; ++f) {
        for (int k = 0; k < N; ++k) {
            voices.left[k] = b.left[f][k];
            voices.right[k] = b.right[f][k];
            voices.pitch[k] = b.pitch[f][k];
        }
        const bool later = f > 0 || !b.startsStretch;
        bool startedFromSilence = false;
        if (later) {
            std::swap(voices.voiceEvents, parkedEvents);
            startedFromSilence = voices.startedFromSilence;
            voices.startedFromSilence = false;
        }
        MIDIMessageVector& frameMIDI = later ? quietMIDI : midi;
        for (std::size_t i = first; i < end; ++i) {
            ModuleKernel& k = *kernels[i];
            k.enterEngineFrame(b.engineBlock, b.offset + f, b.engineFrames);
            processFrame<N>(k, frameMIDI, voices, b.beat[f]);
            k.leaveEngineFrames();
        }
        if (later) {
            std::swap(voices.voiceEvents, parkedEvents);
            voices.startedFromSilence = startedFromSilence;
            quietMIDI.clear();
        }
        for (int k = 0; k < N; ++k) {
            b.left[f][k] = voices.left[k];
            b.right[f][k] = voices.right[k];
            b.pitch[f][k] = voices.pitch[k];
        }
    }
}

} // namespace vemo
