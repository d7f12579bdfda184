#pragma once

#include "core/engine/KernelParameter.h"
#include "core/engine/MIDIMessage.h"
#include "core/engine/RenderBlock.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vemo {

class LaneVoiceState;

/// Calls f.template operator()<N>() with N the voice count 2, 4 or 8, or 1 for any other.
template <class F> decltype(auto) forVoiceCount(int64_t count, F&& f) {
    switch (count) {
    case 2:
        return f.template operator()<2>();
    case 4:
        return f.template operator()<4>();
    case 8:
        return f.template operator()<8>();
    default:
        return f.template operator()<1>();
    }
}

/// Base of every module kernel: the per-sample processing part of one module. Holds what the
/// engine, the lane and the model need of any kernel: sample rate, "On" state, voice count,
/// parameter records, module address, the engine's tempo and, for modulators, the modulation
/// output with its eight target slots.
///
/// Process operations run on the render thread while the engine holds the graph lock; whatever
/// changes voice count, targets, tempo or sample rate runs under that lock on the main thread.
class ModuleKernel {
public:
    static constexpr std::size_t modulationSlotCount = 8;
    static constexpr std::size_t maxVoices = 8;

    ModuleKernel(std::size_t parameterCount, bool isModulator);
    virtual ~ModuleKernel();
    ModuleKernel(const ModuleKernel&) = delete;
    ModuleKernel& operator=(const ModuleKernel&) = delete;

    /// Back to the initial processing state (called under the graph lock or while stopped).
    virtual void reset() = 0;
    /// Lets every parameter this modulator targets fall back to its own value; the target
    /// list itself stays.
    virtual void clearModulationTargets();
    /// True for kernels that create, hold or reshape notes: editing their lane flushes it.
    virtual bool needsNoteFlush() const { return false; }
    virtual void process1(MIDIMessageVector& midi, LaneVoiceState& voices, double beat) = 0;
    virtual void process2(MIDIMessageVector& midi, LaneVoiceState& voices, double beat) = 0;
    virtual void process4(MIDIMessageVector& midi, LaneVoiceState& voices, double beat) = 0;
    virtual void process8(MIDIMessageVector& midi, LaneVoiceState& voices, double beat) = 0;
    /// Main thread (or a kernel's drain thread): the display record with this identifier, or
    /// null. A returned record stays valid until the next pull on the same kernel.
    virtual const void* pullMetadata(uint64_t id);
    /// Render thread, 120 times a second: latch display values for pullMetadata.
    virtual void publishMetadata();
    /// Main thread: allocate whatever large buffers this sample rate needs (delay lines), so
    /// that the reset under the graph lock only clears them. The engine calls it before a
    /// module joins the graph (outside the lock, but for a load, which holds it throughout) and
    /// before the sample rate changes.
    virtual void allocateResources(double rate);
    /// Whether the kernel renders whole blocks through processBlock; the engine calls the
    /// per-sample process frame by frame for every other kernel.
    virtual bool rendersBlocks() const { return false; }
    /// Render thread: every frame of a block of the lane (voices.voiceCount voices), with the
    /// same results as the per-sample process run frame after frame.
    virtual void processBlock(MIDIMessageVector& midi, LaneVoiceState& voices, RenderBlock& block);
    /// Whether the block form starts from audio rows that hold nothing yet (RenderBlock::
    /// rowsClear): it leaves the audio alone, or writes every row as if adding to +0.
    virtual bool takesClearRows() const { return false; }
    /// Whether the kernel may put MIDI messages into its lane's vector without being handed
    /// any (a sequencer, a note echo, a button that sends): its lane then runs frame by frame.
    virtual bool createsMIDI() const { return needsNoteFlush(); }
    /// Whether the kernel reads or writes its lane's signal (the voices' audio and pitch) or
    /// changes the lane's MIDI. One with a block form that does neither (a modulator that only
    /// follows notes) may render a stretch ahead of the modules before it in its lane, when the
    /// engine cuts lanes that modulate each other into pieces.
    virtual bool usesLaneSignal() const { return true; }
    /// Render thread, between stretches of a block: whether the kernel is at rest in every
    /// voice of its lane. At rest means: given exact zeros as audio input in every voice, no
    /// MIDI, no voice event, no parameter that moves and the lane's pitch as it is, rendering
    /// would leave every bit of the kernel's state (display records included) as it is, its
    /// audio output would be zero and its modulation output what it is now. Its lane skips
    /// rendering while every module of it is at rest and nothing arrives (see KernelLane). False
    /// (never skipped) unless the kernel knows better: an oscillator, a free-running LFO, a
    /// delay or reverb tail, a meter that still moves are never at rest.
    virtual bool atRest() const { return false; }
    /// Whether no parameter of the kernel has anything to do in engine block `block`: no ramp,
    /// no waiting value, no modulation pushed into this block or carried into it.
    bool parametersSettled(uint64_t block) const;

    // ---- Resting voices (see KernelLane) ------------------------------------------------------
    // While every voice of an Instrument lane is silenced by a gain stage (an Amp Envelope with
    // every voice at rest), the modules before that stage need not compute what nobody hears.
    // Each tells the lane how it takes part; the lane suspends them only while every one of
    // them can, and nothing arrives that they would react to. When the voices resume, the
    // latest frames of the rest are replayed through them, so that their states are what
    // rendering would have left (see KernelLane::renderBlock).

    /// How the kernel stands before the gain stage of a resting voice.
    enum class RestRole : uint8_t {
        blocks,   ///< cannot rest: the lane keeps rendering as it is
        runs,     ///< renders as usual; no part in the replay (modulators that hear no audio)
        pitch,    ///< renders as usual, and again in the replay (pitch processors)
        tracks,   ///< only moves its free-running phases on (trackRest); replays (oscillators)
        suspends, ///< stands still; replays (filters, modulators at rest)
    };
    virtual RestRole restRole() { return RestRole::blocks; }
    /// Whether the kernel sends exactly zero from every voice, whatever comes in, and keeps
    /// doing so until a voice event or a change of its own parameters (an Amp Envelope with
    /// every voice at rest).
    virtual bool silencesVoices() const { return false; }
    /// The lane's voices start to rest (pitch, tracks and suspends kernels).
    virtual void beginRest() {}
    /// tracks: the frames of a resting stretch, whose pitch rows the lane's pitch processors
    /// have filled: the phases move on as rendering would move them.
    virtual void trackRest(RenderBlock& block) { static_cast<void>(block); }
    /// suspends: frames of replay after which its state no longer depends, beyond 1e-6 of the
    /// largest state, on where it started; above maxReplayFrames it does not suspend. Asked
    /// only of kernels whose parameters are settled.
    virtual int64_t replayFramesNeeded() { return 0; }
    static constexpr int64_t maxReplayFrames = 8192;
    /// The voices resume: the last `frames` frames of the rest are replayed next, from the
    /// state the rest began with (`wholeRest`) or, for suspends kernels, from zero state. When
    /// `measuring`, a first pass over those frames (pitch and tracks kernels only) lets a tracks
    /// kernel find where its phases were when they began.
    virtual void beginReplay(int64_t frames, bool wholeRest, bool measuring) {
        static_cast<void>(frames);
        static_cast<void>(wholeRest);
        static_cast<void>(measuring);
    }
    /// The next frames of a pass of the replay, in order, through the lane's scratch rows (the
    /// lane renders its pitch kernels as usual): a tracks kernel adds what it would have added
    /// (or, measuring, takes in its increments), a suspends kernel processes the rows as it
    /// would have.
    virtual void replayRest(RenderBlock& block) { static_cast<void>(block); }
    /// The rest is over: phases as they moved during the rest, rebuilt states kept.
    virtual void endRest() {}

    /// Stores the rate, sets the 20 ms smoothing length of smoothed parameters and resets.
    void setSampleRate(double rate);
    /// Places a target parameter in a slot: slot == count appends, slot < count replaces (the
    /// old target falls back to its own value), anything else is ignored. Caller holds the lock.
    void setModulationTarget(uint32_t slot, KernelParameter* target);
    /// Removes a slot; later slots move down one. Caller holds the lock.
    void removeModulationTargetSlot(uint32_t slot);
    /// The lane's voice count, for the kernel and each parameter (new accumulators start empty).
    void setVoiceCount(int64_t count);

    /// Adds this modulator's output, scaled by each slot's amount, into its targets.
    template <int N> void pushModulation();
    /// The same for every frame of a block: output row f is frame f's output. `rowsAlike`:
    /// every output row holds the bits of the first (a level held all block long).
    template <int N>
    void pushModulationBlock(const RenderBlock& block, const std::array<double, 8>* outputRows,
                             bool rowsAlike = false);
    /// Frame by frame in the engine (a kernel without a block form): the pushes of frame
    /// `frame` of the engine's block move into the parameters' accumulators before the update,
    /// and this kernel's own pushes go to that frame's buffers.
    void enterEngineFrame(uint64_t block, int frame, int frames) {
        engineBlock = block;
        engineFrame = frame;
        engineFrames = frames;
        // Only a modulation target has pushes to take: the others are not even touched.
        for (KernelParameter* p : modulatedParameters) p->takeModulationFrame(block, frame);
    }
    /// Back to modulation through the accumulators (outside the engine's blocks).
    void leaveEngineFrames() { engineBlock = 0; }
    /// Whether a parameter outside `handled` (bit i: parameter i) would update at a frame after
    /// the block's first: the kernel then renders that block frame by frame.
    bool updatesAfterFirstFrame(const RenderBlock& block, uint64_t handled);
    void pushModulation1() { pushModulation<1>(); }
    void pushModulation2() { pushModulation<2>(); }
    void pushModulation4() { pushModulation<4>(); }
    void pushModulation8() { pushModulation<8>(); }

    /// Updates every parameter in index order for `currentVoice`; bit i of the result is set
    /// when parameter i changed its bound variable.
    template <int N> uint64_t updateParameters();
    /// Calls f(parameter, i) for every parameter i below 64 with a flag set, in index order.
    template <class F> void forEachPendingParameter(F&& f);

    /// The engine's tempo in beats per minute (120 before the module joins a graph).
    double currentTempo() const {
        return tempo != nullptr ? tempo->load(std::memory_order_relaxed) : 120.0;
    }
    /// Number of parameters the kernel declared itself (without the modulation amounts).
    std::size_t ownParameterCount() const { return declaredParameterCount; }
    /// The lane's voice count as a loop bound, 1 ... 8.
    int laneVoices() const {
        return voiceCount < 1 ? 1 : (voiceCount > 8 ? 8 : static_cast<int>(voiceCount));
    }
    /// Whether the first `count` values are all zero (either sign): the rest test of a state.
    static bool allZero(const double* values, int count) {
        for (int i = 0; i < count; ++i)
            if (values[i] != 0.0) return false;
        return true;
    }

    double sampleRate = 44100.0;
    double inverseSampleRate = 0.0;
    bool enabled = true; ///< "On"
    int64_t voiceCount = 1;
    int64_t currentVoice = 0;
    double lastTempo = 120.0;
    std::array<double, 8> output{}; ///< per-voice modulation output of a modulator
    const bool isModulator;
    uint64_t moduleAddress = 0; ///< module number in the upper 32 bits
    std::vector<KernelParameter> parameters;
    const std::atomic<double>* tempo = nullptr;
    /// Amount of target slot s for voice v, bound to parameter ownParameterCount() + s.
    std::array<std::array<double, 8>, 8> modulationAmounts{};
    std::vector<KernelParameter*> modulationTargets;
    /// Per target slot: 1 when the target's module runs before this modulator in the engine's
    /// order (an earlier lane or position), so a push reaches it one frame later. Set by the
    /// engine when it plans its rendering.
    std::array<uint8_t, 8> targetDelay{};
    /// Counts the changes of `modulationTargets`, so the engine notices them.
    uint64_t targetsRevision = 0;
    /// This kernel's parameters that have been a modulator's target (those with a per-frame
    /// modulation buffer), in the order they became one. Grows under the graph lock into
    /// capacity reserved at construction.
    std::vector<KernelParameter*> modulatedParameters;
    /// Bit i (i < 63): parameter i may have a ramp running; bit 63: one at index 63 or above
    /// may. Set where a ramp starts, cleared when the block check finds the ramp ended, so the
    /// check visits only these and the modulation targets instead of every parameter.
    uint64_t rampingParameters = 0;
    /// Render thread: `p`, one of this kernel's parameters, has started a ramp.
    void noteRampStarted(const KernelParameter& p) {
        const auto index = static_cast<std::size_t>(&p - parameters.data());
        rampingParameters |= uint64_t{1} << (index < 63 ? index : 63);
    }

private:
    uint64_t engineBlock = 0; ///< frame by frame in the engine: the block, else 0
    int engineFrame = 0;
    int engineFrames = 1;
    std::size_t declaredParameterCount;
};

template <int N> void ModuleKernel::pushModulation() {
    if (!isModulator) return;
    const std::size_t slots = modulationTargets.size();
    if (engineBlock != 0) {
        RenderBlock frame;
        frame.frames = 1;
        frame.offset = engineFrame;
        frame.engineFrames = engineFrames;
        frame.engineBlock = engineBlock;
        pushModulationBlock<N>(frame, &output);
        return;
    }
    for (std::size_t s = 0; s < slots; ++s) {
        KernelParameter& t = *modulationTargets[s];
        const std::array<double, 8>& amounts = modulationAmounts[s];
        if constexpr (N == 1) {
            const double contribution = output[0] * amounts[0];
            for (int64_t k = 0; k < t.voiceCount && k < 8; ++k) t.modulation[k] += contribution;
        } else {
            if (t.voiceCount == 1) {
                const auto c = static_cast<std::size_t>(currentVoice & 7);
                t.modulation[0] += output[c] * amounts[c];
            } else {
                for (int k = 0; k < N && k < t.voiceCount; ++k)
                    t.modulation[k] += output[k] * amounts[k];
            }
        }
        t.modulationChanged = true;
    }
}

template <int N>
void ModuleKernel::pushModulationBlock(const RenderBlock& block,
                                       const std::array<double, 8>* outputRows, bool rowsAlike) {
    if (!isModulator) return;
    if (!block.inEngine()) {
        // One frame through the accumulators.
        if (outputRows != &output) output = outputRows[0];
        pushModulation<N>();
        return;
    }
    const std::size_t slots = modulationTargets.size();
    for (std::size_t s = 0; s < slots; ++s) {
        KernelParameter& t = *modulationTargets[s];
        const std::array<double, 8>& amounts = modulationAmounts[s];
        const int first = block.offset + targetDelay[s];
        const int64_t targetVoices = t.voiceCount < 8 ? t.voiceCount : 8;
        int done = 0; // frames pushed on vectors
        if constexpr (N > 1) {
            // A push one frame late takes the block's last frame past its end (into the next
            // block's first): the frames before it go the fast way.
            const int inside = std::min(block.frames, block.engineFrames - first);
            if (inside > 0 && targetVoices >= N) {
                t.addModulationRows<N>(block.engineBlock, first, inside, outputRows, amounts,
                                       rowsAlike);
                done = inside;
            } else if (inside > 0 && targetVoices == 1) {
                const auto c = static_cast<std::size_t>(currentVoice & 7);
                t.addModulationVoice(block.engineBlock, first, inside, outputRows, amounts[c], c);
                done = inside;
            }
        }
        for (int f = done; f < block.frames; ++f) {
            std::array<double, 8>& row =
                t.modulationRow(block.engineBlock, first + f, block.engineFrames);
            const std::array<double, 8>& out = outputRows[f];
            if constexpr (N == 1) {
                const double contribution = out[0] * amounts[0];
                for (int64_t k = 0; k < targetVoices; ++k) row[k] += contribution;
            } else {
                if (targetVoices == 1) {
                    const auto c = static_cast<std::size_t>(currentVoice & 7);
                    row[0] += out[c] * amounts[c];
                } else {
                    for (int k = 0; k < N && k < targetVoices; ++k) row[k] += out[k] * amounts[k];
                }
            }
        }
    }
}

template <class F> [[gnu::always_inline]] inline void ModuleKernel::forEachPendingParameter(F&& f) {
    // Held in locals: the calls store flags, which could otherwise alias the vector's fields
    // and force a reload of both on every parameter.
    KernelParameter* const records = parameters.data();
    const std::size_t count = parameters.size() < 64 ? parameters.size() : 64;
    // Nearly every parameter is idle on nearly every sample: four records share one flag test,
    // and only a group with something to do is looked at record by record.
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        if ((records[i].pendingFlags() | records[i + 1].pendingFlags() |
             records[i + 2].pendingFlags() | records[i + 3].pendingFlags()) == 0)
            continue;
        for (std::size_t k = i; k < i + 4; ++k)
            if (records[k].pendingFlags() != 0) f(records[k], k);
    }
    for (; i < count; ++i)
        if (records[i].pendingFlags() != 0) f(records[i], i);
}

template <int N> [[gnu::always_inline]] inline uint64_t ModuleKernel::updateParameters() {
    const int64_t voice = currentVoice;
    uint64_t changed = 0;
    forEachPendingParameter([&](KernelParameter& p, std::size_t i) {
        if (p.update<N>(voice)) changed |= uint64_t{1} << i;
    });
    return changed;
}

} // namespace vemo
