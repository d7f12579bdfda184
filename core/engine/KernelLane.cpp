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

KernelLane::KernelLane(ModuleLaneType type) : laneType(type), voiceState(type) {
    moduleOrder.reserve(maxModulesReserve);
    kernels.reserve(maxModulesReserve);
    modules.max_load_factor(1.0f);
    quietMIDI.reserve(midiVectorReserve);
    parkedEvents.reserve(LaneVoiceState::voiceEventReserve);
}

void KernelLane::reset() {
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
    if (module == nullptr || position > kernels.size()) return false;
    moduleOrder.insert(moduleOrder.begin() + static_cast<std::ptrdiff_t>(position),
                       module->moduleAddress);
    kernels.insert(kernels.begin() + static_cast<std::ptrdiff_t>(position), module);
    adopt(module);
    return true;
}

void KernelLane::appendModule(ModuleKernel* module) {
    insertModule(module, kernels.size());
}

bool KernelLane::removeModule(ModuleKernel* module) {
    const auto found = std::find(kernels.begin(), kernels.end(), module);
    if (found == kernels.end()) return false;
    const auto position = found - kernels.begin();
    kernels.erase(found);
    moduleOrder.erase(moduleOrder.begin() + position);
    modules.erase(module->moduleAddress);
    noteFlush = noteFlush || module->needsNoteFlush();
    return true;
}

bool KernelLane::moveModule(std::size_t from, std::size_t to) {
    if (from >= kernels.size() || to >= kernels.size()) return false;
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
    for (ModuleKernel* k : kernels) {
        k->clearModulationTargets();
        graphModules.erase(k->moduleAddress);
    }
    kernels.clear();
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
            skipStretch(io, f, end);
            io.midi->collectLaneOutput(io.laneIndex, f);
            f = end;
            continue;
        }
        switch (voiceCount) {
        case 2:
            renderStretch<2>(io, midi, f, end);
            break;
        case 4:
            renderStretch<4>(io, midi, f, end);
            break;
        case 8:
            renderStretch<8>(io, midi, f, end);
            break;
        default:
            renderStretch<1>(io, midi, f, end);
            break;
        }
        io.midi->collectLaneOutput(io.laneIndex, f);
        // The frames after the first brought nothing: the vector ends empty, as they leave it.
        if (end - f > 1) midi.clear();
        f = end;
    }
}

bool KernelLane::resting(const BlockIO& io, int first, int end) {
    if (laneType == ModuleLaneType::midi) return false;
    // A busy lane stays busy for the module that kept it busy last time (an oscillator, an
    // LFO): one question per stretch.
    const std::size_t count = kernels.size();
    if (busyModule < count && !kernels[busyModule]->atRest()) return false;
    for (std::size_t k = 0; k < count; ++k)
        if (!kernels[k]->atRest()) {
            busyModule = k;
            return false;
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
    if (StereoFrame* out = io.audioOutput)
        for (int f = first; f < end; ++f) out[f] += StereoFrame{};
    skippedFrames += static_cast<uint64_t>(end - first);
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

    RenderBlock b;
    b.frames = end - first;
    b.offset = first;
    b.engineFrames = io.engineFrames;
    b.engineBlock = io.engineBlock;
    b.left = io.left + first;
    b.right = io.right + first;
    b.pitch = io.pitch + first;
    b.beat = io.beat + first;
    // Every frame as the voice allocation leaves it: silent voices at their note pitch in an
    // Instrument lane, the input in an Audio lane; a MIDI lane keeps what its voices hold.
    switch (laneType) {
    case ModuleLaneType::instrument:
        clearRows(b.left, b.right, b.frames);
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
            kernels[k]->processBlock(midi, voiceState, b);
            ++k;
            continue;
        }
        std::size_t runEnd = k + 1;
        while (runEnd < end && !kernels[runEnd]->rendersBlocks()) ++runEnd;
        b.spreadPitch();
        renderFrames<N>(k, runEnd, midi, b);
        b.channelsAlike = channelsAlike<N>(b);
        k = runEnd;
    }
}

template <int N> void KernelLane::closeStretch(const BlockIO& io, const RenderBlock& b) {
    LaneVoiceState& voices = voiceState;
    const int first = b.offset;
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
    switch (voiceCount) {
    case 2:
        piece.template operator()<2>();
        break;
    case 4:
        piece.template operator()<4>();
        break;
    case 8:
        piece.template operator()<8>();
        break;
    default:
        piece.template operator()<1>();
        break;
    }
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
