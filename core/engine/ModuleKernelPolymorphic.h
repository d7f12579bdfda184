#pragma once

#include "core/engine/LaneVoiceState.h"
#include "core/engine/ModuleKernel.h"

#include <bit>

namespace vemo {

/// Turns the four per-voice-count process operations into one body templated on the voice
/// count. A concrete kernel derives from ModuleKernelPolymorphic<Itself> and provides
///
///     template <int N> void process(MIDIMessageVector&, LaneVoiceState&, double beat);
///
/// which usually reads:
///
///     const uint64_t changed = beginProcess<N>(voices); // current voice, parameter updates
///     if (changed & ...) recompute coefficients;
///     if (!enabled) { bypass; finishModulation<N>(); return; }
///     ... process voices 0 ... N - 1 ...
///     finishModulation<N>();                              // modulators only
///
/// Parameters are named by an enumeration declared with the kernel, whose values are the
/// parameter indices: `enum class VAFilterModuleParameter : std::size_t { on, cutoff, ... }`.
template <class Derived> class ModuleKernelPolymorphic : public ModuleKernel {
public:
    using ModuleKernel::ModuleKernel;

    /// A kernel with a block form provides
    ///
    ///     template <int N> void renderBlock(MIDIMessageVector&, LaneVoiceState&, RenderBlock&);
    ///
    /// which renders every frame of the block, and whose one-frame form is its per-sample
    /// process (processFrame), so the two can never disagree.
    bool rendersBlocks() const final {
        return requires(Derived & d, MIDIMessageVector & m, LaneVoiceState & v, RenderBlock & b) {
            d.template renderBlock<1>(m, v, b);
        };
    }
    void processBlock(MIDIMessageVector& midi, LaneVoiceState& voices, RenderBlock& block) final {
        if constexpr (requires(Derived & d, MIDIMessageVector & m, LaneVoiceState & v,
                               RenderBlock & b) { d.template renderBlock<1>(m, v, b); }) {
            Derived& self = *static_cast<Derived*>(this);
            switch (voices.voiceCount) {
            case 2:
                self.template renderBlock<2>(midi, voices, block);
                break;
            case 4:
                self.template renderBlock<4>(midi, voices, block);
                break;
            case 8:
                self.template renderBlock<8>(midi, voices, block);
                break;
            default:
                self.template renderBlock<1>(midi, voices, block);
                break;
            }
        }
    }

    void process1(MIDIMessageVector& midi, LaneVoiceState& voices, double beat) final {
        static_cast<Derived*>(this)->template process<1>(midi, voices, beat);
    }
    void process2(MIDIMessageVector& midi, LaneVoiceState& voices, double beat) final {
        static_cast<Derived*>(this)->template process<2>(midi, voices, beat);
    }
    void process4(MIDIMessageVector& midi, LaneVoiceState& voices, double beat) final {
        static_cast<Derived*>(this)->template process<4>(midi, voices, beat);
    }
    void process8(MIDIMessageVector& midi, LaneVoiceState& voices, double beat) final {
        static_cast<Derived*>(this)->template process<8>(midi, voices, beat);
    }

protected:
    /// The per-sample process of a kernel with a block form: the sample as a block of one frame
    /// on the lane voice state's own arrays.
    template <int N>
    void processFrame(MIDIMessageVector& midi, LaneVoiceState& voices, double beat) {
        RenderBlock b;
        b.left = &voices.left;
        b.right = &voices.right;
        b.pitch = &voices.pitch;
        b.beat = &beat;
        b.pitchSteady = true; // one frame
        static_cast<Derived*>(this)->template renderBlock<N>(midi, voices, b);
    }

    /// When a parameter outside `handled` (bit i: parameter i) updates after the block's first
    /// frame, renders the block frame by frame and returns true.
    template <int N>
    bool renderFrameByFrame(MIDIMessageVector& midi, LaneVoiceState& voices, RenderBlock& block,
                            uint64_t handled) {
        if (!updatesAfterFirstFrame(block, handled)) return false;
        block.spreadPitch();
        bool alike = true;
        for (int f = 0; f < block.frames; ++f) {
            RenderBlock one = block.slice(f, 1);
            static_cast<Derived*>(this)->template renderBlock<N>(midi, voices, one);
            alike = alike && one.channelsAlike;
        }
        block.channelsAlike = alike;
        return true;
    }

    /// Takes the lane's current voice and updates every parameter outside `handled` over the
    /// block, each at most at its first frame (renderFrameByFrame has made sure of that);
    /// returns their changed mask.
    template <int N>
    uint64_t beginBlock(const LaneVoiceState& voices, const RenderBlock& block, uint64_t handled) {
        currentVoice = static_cast<int64_t>(voices.lastVoice & 7);
        uint64_t changed = 0;
        std::array<std::array<double, 8>, RenderBlock::maxFrames> rows;
        KernelParameter* const records = parameters.data();
        auto updateOne = [&](KernelParameter& p, std::size_t i) {
            bool c;
            p.updateBlock<N>(block, currentVoice, rows.data(), c);
            if (c) changed |= uint64_t{1} << i;
        };
        // Parameters outside the modulation targets update only with a flag set (a new value, a
        // ramp, accumulator pushes).
        forEachPendingParameter([&](KernelParameter& p, std::size_t i) {
            if (!p.modulationBlock && (handled >> i & 1) == 0) updateOne(p, i);
        });
        // The targets may hold pushes in their rows with their flags clear.
        for (KernelParameter* p : modulatedParameters) {
            const auto index = static_cast<std::size_t>(p - records);
            if (index < 64 && (handled >> index & 1) == 0) updateOne(*p, index);
        }
        return changed;
    }

    /// The block form of a kernel that renders the lane's first voice one frame after the
    /// other: each frame takes its own modulation row and updates every parameter as the
    /// per-sample process does, then `step(changed, f)` renders frame f with the changed mask
    /// of that frame's updates. Returns whether any frame ran with the kernel on.
    template <int N, class Step>
    bool stepFrames(const LaneVoiceState& voices, RenderBlock& block, Step&& step) {
        currentVoice = static_cast<int64_t>(voices.lastVoice & 7);
        // Scalar parameters that compute at every frame (modulated ones, mostly) are mapped for
        // the whole block first, four frames to a vector; each frame then only writes its value.
        constexpr std::size_t maxMapped = 4;
        alignas(32) std::array<std::array<double, RenderBlock::maxFrames>, maxMapped> values;
        std::array<KernelParameter*, maxMapped> mapped;
        std::array<uint64_t, maxMapped> mappedBit;
        std::array<bool, maxMapped> mappedNeedsUpdate;
        std::size_t mappedCount = 0;
        // The rest take each frame's modulation as the per-sample process does.
        std::array<KernelParameter*, 64> perFrameList;
        KernelParameter* const* perFrame = perFrameList.data();
        std::size_t perFrameCount = 0;
        if (block.inEngine() && modulatedParameters.size() > perFrameList.size()) {
            perFrame = modulatedParameters.data();
            perFrameCount = modulatedParameters.size();
        } else if (block.inEngine()) {
            for (KernelParameter* p : modulatedParameters) {
                const auto index = static_cast<std::size_t>(p - parameters.data());
                if (mappedCount < maxMapped && index < 64 &&
                    p->mapScalarFrames(block, currentVoice, values[mappedCount].data())) {
                    mapped[mappedCount] = p;
                    mappedBit[mappedCount] = uint64_t{1} << index;
                    // Kept out of the frames' updates; a ramp that runs on wakes it again after.
                    mappedNeedsUpdate[mappedCount] = p->needsUpdate;
                    p->needsUpdate = false;
                    ++mappedCount;
                } else {
                    perFrameList[perFrameCount++] = p;
                }
            }
        }
        // Within the engine's block only a parameter with something to do at its start (a new
        // value, a ramp) or one taking each frame's modulation can update at a frame: the others'
        // flags stay clear until the block ends, so the frames visit these alone. A single frame
        // tests every flag once anyway, and a modulator outside the engine may push into its own
        // parameters from its step: those scan every parameter at every frame.
        const int frames = block.frames;
        const bool masked = block.inEngine() && !isModulator && frames > 1;
        KernelParameter* const records = parameters.data();
        uint64_t active = 0;
        if (masked) {
            forEachPendingParameter(
                [&](KernelParameter&, std::size_t i) { active |= uint64_t{1} << i; });
            for (std::size_t i = 0; i < perFrameCount; ++i) {
                const auto index = static_cast<std::size_t>(perFrame[i] - records);
                if (index < 64) active |= uint64_t{1} << index;
            }
        }
        std::array<double*, maxMapped> mappedValue;
        for (std::size_t i = 0; i < mappedCount; ++i) mappedValue[i] = mapped[i]->value;
        // Each frame's mapped values into their variables; their changed bits.
        auto writeMapped = [&](int f) {
            uint64_t changed = 0;
            for (std::size_t i = 0; i < mappedCount; ++i) {
                const double y = values[i][std::size_t(f)];
                if (*mappedValue[i] != y) changed |= mappedBit[i];
                *mappedValue[i] = y;
            }
            return changed;
        };
        bool on = false;
        if (masked) {
            const int64_t voice = currentVoice;
            for (int f = 0; f < frames; ++f) {
                for (std::size_t i = 0; i < perFrameCount; ++i)
                    perFrame[i]->takeModulationFrame(block.engineBlock, block.offset + f);
                uint64_t changed = 0;
                for (uint64_t m = active; m != 0; m &= m - 1) {
                    const int i = std::countr_zero(m);
                    if (records[i].update<N>(voice)) changed |= uint64_t{1} << i;
                }
                step(changed | writeMapped(f), f);
                on = on || enabled;
            }
        } else {
            for (int f = 0; f < frames; ++f) {
                for (std::size_t i = 0; i < perFrameCount; ++i)
                    perFrame[i]->takeModulationFrame(block.engineBlock, block.offset + f);
                const uint64_t changed = updateParameters<N>();
                step(changed | writeMapped(f), f);
                on = on || enabled;
            }
        }
        for (std::size_t i = 0; i < mappedCount; ++i) mapped[i]->needsUpdate = mappedNeedsUpdate[i];
        // Whatever ran may have made the channels differ.
        if (on) block.channelsAlike = false;
        return on;
    }

    /// Takes the lane's current voice and updates every parameter; returns the changed mask.
    template <int N> uint64_t beginProcess(const LaneVoiceState& voices) {
        currentVoice = static_cast<int64_t>(voices.lastVoice & 7);
        return updateParameters<N>();
    }

    /// A modulator's end of sample: a disabled modulator outputs 0 for every voice, and every
    /// modulator pushes, so its targets drop back to their own values when it stops.
    template <int N> void finishModulation() {
        if (!enabled)
            for (int k = 0; k < N; ++k) output[k] = 0.0;
        pushModulation<N>();
    }

    /// Bit of a parameter in the changed mask of beginProcess.
    static constexpr uint64_t bit(std::size_t parameterIndex) {
        return uint64_t{1} << parameterIndex;
    }
    template <class E> static constexpr uint64_t bit(E parameterEnumerator) {
        return bit(static_cast<std::size_t>(parameterEnumerator));
    }
    /// The record of a parameter named by the kernel's parameter enumeration.
    template <class E> KernelParameter& parameter(E parameterEnumerator) {
        return parameters[static_cast<std::size_t>(parameterEnumerator)];
    }
};

} // namespace vemo
