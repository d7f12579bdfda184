#pragma once

#include "core/engine/FastMath.h"
#include "core/engine/ParameterScalingCurve.h"
#include "core/engine/RenderBlock.h"
#include "core/engine/TargetClones.h"
#include "core/engine/VemoMath.h"

#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

namespace vemo {

class ModuleKernel;

/// One parameter of a module kernel: binds the kernel's variable to the values the user
/// interface and the host send, ramps and smooths them, adds the modulation that modulators push
/// every sample and maps the result through the scaling curve into the variable.
///
/// User-interface units: normalised 0...1 for double and per-voice parameters, the integer itself
/// for int parameters, 0 or 1 for flags.
class KernelParameter {
public:
    enum class Binding : uint8_t { none, perVoice, scalar, integer, flag, trigger };

    /// What a block update did: nothing (the bound variable holds all block long), one update
    /// at the first frame only, or updates after it too (per-frame values in the rows).
    enum class BlockUpdate : uint8_t { idle, once, varying };

    /// The engine's per-frame modulation of one block: what the modulators pushed for each
    /// frame, and what they pushed past the block's end for the first frame of the next one.
    struct ModulationBlock {
        std::array<std::array<double, 8>, RenderBlock::maxFrames> rows;
        std::array<double, 8> carry;
        uint64_t pushed = 0; ///< bit f: row f holds pushes
        uint64_t engineBlock = 0;
        bool carryPushed = false;
        /// Counts the writes into the rows, so an answer about them can be kept until the next.
        uint32_t rowWrites = 0;
        /// The last answer of `steadyPushes` and what it was about (block, frames, writes).
        uint32_t steadyWrites = 0;
        uint64_t steadyEngineBlock = 0;
        int steadyOffset = -1;
        int steadyFrames = 0;
        bool steady = false;
        /// The last steady block's write of a per-voice binding: its ramp value and modulation
        /// row and the values it wrote (none while `heldVoices` is 0), so that a block with the
        /// same inputs skips the map while the bound values still hold what it wrote.
        std::array<double, 8> heldRow;
        std::array<double, 8> heldValues;
        double heldN = 0.0;
        int heldVoices = 0;
        /// While true, every write into the rows since the block began added rows that repeat
        /// their first one into frames uniformFirst ... uniformEnd - 1 (none yet while
        /// uniformEnd is 0), all fresh at the block's start: those rows then hold the same bits.
        bool uniform = false;
        int uniformFirst = 0;
        int uniformEnd = 0;
    };

    KernelParameter() = default;
    KernelParameter(const KernelParameter&) = delete;
    KernelParameter& operator=(const KernelParameter&) = delete;

    // Binding, once in the owning kernel's constructor.
    void bind(double& variable, ParameterScalingCurve curve, bool smooth, double min, double max);
    void bindPerVoice(std::array<double, 8>& values, ParameterScalingCurve curve, bool smooth,
                      double min, double max, double initial);
    void bindInt(int32_t& variable, int32_t max);
    void bindBool(bool& flag);
    /// A momentary flag whose user-interface value always reads 0.
    void bindTrigger(bool& flag);

    /// Per-sample update for a lane of N voices (1, 2, 4 or 8); `voice` is the kernel's current
    /// voice. Advances the ramp, adds the modulation, writes the bound variable and empties the
    /// accumulators. Returns whether the variable changed. Costs two flag tests when idle.
    template <int N> bool update(int64_t voice) {
        // The idle path, taken by nearly every parameter on nearly every sample, stays small
        // enough for the kernels' update loops to run tight.
        if (!(needsUpdate | modulationChanged)) return false;
        return compute<N>(voice);
    }
    /// Nonzero while the parameter has something to do (the idle test of update, without its
    /// branch, so several parameters can share one test).
    unsigned pendingFlags() const {
        return static_cast<unsigned>(needsUpdate) | static_cast<unsigned>(modulationChanged);
    }
    /// Updates every frame of a block as update<N> would, frame after frame. Per-voice values
    /// of frame f land in rows[f][0 ... N - 1] when the result is varying, a scalar's in
    /// rows[f][0]; the bound variable ends on the last frame's value. `changed` tells whether
    /// the variable changed at any frame. A caller that reads no row of this block (a value
    /// nothing uses before the block's end) passes `rowsRead` false: a per-voice parameter that
    /// computes at every frame then maps its last frame alone, leaves the rows unwritten and
    /// tells in `changed` whether the last frame's values differ from those before the block.
    template <int N>
    BlockUpdate updateBlock(const RenderBlock& block, int64_t voice, RenderBlock::Rows rows,
                            bool& changed, bool rowsRead = true);
    /// The per-frame updates of a scalar parameter over a block in which it computes at every
    /// frame (modulation pushed at each one, or a ramp running through the block), as the
    /// per-sample update after taking each frame's modulation would make them: frame f's value
    /// into values[f], the frames mapped four to a vector (each lane rounding as the scalar
    /// update does); `values` has room for RenderBlock::maxFrames. The bound variable keeps its
    /// value (the caller writes each frame's);
    /// the ramp, the flags and the accumulators end as after the last frame. Returns false and
    /// changes nothing when the parameter is not such a one or the block has one frame.
    bool mapScalarFrames(const RenderBlock& block, int64_t voice, double* values);
    /// Whether a block update would change anything at a frame after the first (a ramp that runs
    /// on, modulation that moves within the block).
    bool updatesAfterFirstFrame(const RenderBlock& block);
    /// Main thread, under the graph lock: this parameter becomes a modulation target and needs
    /// the engine's per-frame buffer.
    void enableModulationBlock();
    /// Render thread: the accumulator row that modulators add frame `frame` of the engine's
    /// block into (past the block's end: the next block's first frame). The row reads 0 until
    /// the block's first push into it.
    std::array<double, 8>& modulationRow(uint64_t engineBlock, int frame, int engineFrames) {
        ModulationBlock& mb = *modulationBlock;
        if (mb.engineBlock != engineBlock) beginModulationBlock(engineBlock);
        ++mb.rowWrites; // the caller adds into the row it gets
        mb.uniform = false;
        if (frame < engineFrames) {
            const uint64_t bit = uint64_t{1} << frame;
            if ((mb.pushed & bit) == 0) {
                mb.rows[std::size_t(frame)].fill(0.0);
                mb.pushed |= bit;
            }
            return mb.rows[std::size_t(frame)];
        }
        if (!mb.carryPushed) {
            mb.carry.fill(0.0);
            mb.carryPushed = true;
        }
        return mb.carry;
    }
    /// Render thread: adds out[f] * amounts into the rows of frames first ... first + frames - 1
    /// of the engine's block (all inside it) for the first N voices of a target with at least
    /// N, as modulationRow and one addition per voice would, N voices per vector. `rowsAlike`:
    /// every out[f] holds the bits of out[0].
    template <int N>
    void addModulationRows(uint64_t engineBlock, int first, int frames,
                           const std::array<double, 8>* out, const std::array<double, 8>& amounts,
                           bool rowsAlike = false) {
        using V = VoicesOf<N>;
        constexpr int W = voiceWidth<N>;
        ModulationBlock& mb = *modulationBlock;
        if (mb.engineBlock != engineBlock) beginModulationBlock(engineBlock);
        ++mb.rowWrites;
        noteRowsAdded(mb, first, frames, rowsAlike);
        if constexpr (N == 8) {
            addFullRows(mb, first, frames, out, amounts, rowsAlike);
        } else {
            for (int f = 0; f < frames; ++f) {
                const uint64_t bit = uint64_t{1} << (first + f);
                std::array<double, 8>& row = mb.rows[std::size_t(first + f)];
                if ((mb.pushed & bit) == 0) row.fill(0.0);
                mb.pushed |= bit;
                for (int v = 0; v < N; v += W)
                    storeVoices(&row[v], loadVoices<V>(&row[v]) + loadVoices<V>(&out[f][v]) *
                                                                      loadVoices<V>(&amounts[v]));
            }
        }
    }
    /// Render thread: adds out[f][voice] * amount into voice 0 of the rows of frames first ...
    /// first + frames - 1 of the engine's block (all inside it), as modulationRow and one
    /// addition per frame would: a one-voice target of a modulator that runs several voices.
    void addModulationVoice(uint64_t engineBlock, int first, int frames,
                            const std::array<double, 8>* out, double amount, std::size_t voice) {
        ModulationBlock& mb = *modulationBlock;
        if (mb.engineBlock != engineBlock) beginModulationBlock(engineBlock);
        ++mb.rowWrites;
        mb.uniform = false;
        const uint64_t span = (frames < 64 ? (uint64_t{1} << frames) - 1 : ~uint64_t{0}) << first;
        if ((mb.pushed & span) == 0) {
            // The first push into every one of these rows (one modulator alone, nearly always):
            // each row becomes this push on silence, without a test per frame.
            for (int f = 0; f < frames; ++f) {
                std::array<double, 8>& row = mb.rows[std::size_t(first + f)];
                const double pushed = 0.0 + out[f][voice] * amount;
                row.fill(0.0);
                row[0] = pushed;
            }
            mb.pushed |= span;
            return;
        }
        for (int f = 0; f < frames; ++f) {
            const uint64_t bit = uint64_t{1} << (first + f);
            std::array<double, 8>& row = mb.rows[std::size_t(first + f)];
            if ((mb.pushed & bit) == 0) row.fill(0.0);
            mb.pushed |= bit;
            row[0] += out[f][voice] * amount;
        }
    }
    /// Render thread, before a module that works frame by frame updates at frame `frame` of
    /// the engine's block: that frame's pushes move into the accumulators.
    void takeModulationFrame(uint64_t engineBlock, int frame) {
        if (!modulationBlock) return;
        ModulationBlock& mb = *modulationBlock;
        if (mb.engineBlock != engineBlock) beginModulationBlock(engineBlock);
        if ((mb.pushed >> frame & 1) == 0) return;
        modulation = mb.rows[std::size_t(frame)];
        modulationChanged = true;
    }

    bool update1(int64_t voice) { return update<1>(voice); }
    bool update2(int64_t voice) { return update<2>(voice); }
    bool update4(int64_t voice) { return update<4>(voice); }
    bool update8(int64_t voice) { return update<8>(voice); }

    /// A user-interface or host value converted to the normalised form (NaN stays NaN).
    double normalizedFromUIValue(double x) const;
    /// The stored value in user-interface units.
    double uiValueInUIUnits() const;
    /// Main thread: stores the value and marks it waiting for the render thread. NaN is ignored.
    void setUIValue(double x);
    /// Render thread: takes a waiting user-interface value and ramps to it over the smoothing
    /// length (or jumps when the parameter is not smoothed).
    void startUIRamp();
    /// Render thread: takes a waiting user-interface value at once (after a state load).
    void jumpToUIValue();
    /// Render thread, host parameter events: x in user-interface units; 0 frames jumps, otherwise
    /// a linear ramp from wherever the parameter is now. NaN is ignored.
    void setRampTarget(double x, int64_t rampFrames);

    /// Zeroes the modulation accumulators and marks the parameter for recomputation, so it
    /// falls back to its own value.
    void clearModulation() {
        modulation.fill(0.0);
        modulationChanged = true;
        if (modulationBlock) modulationBlock->carryPushed = false;
    }
    /// The lane's voice count; accumulators of newly used voices start empty.
    void setVoiceCount(int64_t count) {
        if (voiceCount < count) clearModulation();
        voiceCount = count;
    }

    Binding binding() const { return bindingKind; }

    /// The value of normalised n under modulation m (a NaN counts as none), clamped to 0 ... 1,
    /// spread over the curved range and taken through the curve's inverse (the logarithmic
    /// curve's exponential in its polynomial form). One rule for the single update and the
    /// block forms: V is double, double2 or double4, and every lane rounds as the scalar does.
    template <ParameterScalingCurve Curve, class V>
    [[gnu::always_inline]] static V mapNormalized(V n, V m, double curvedRange, double curvedMin) {
        using T = fastmath::Traits<V>;
        V x = n + T::select(m == m, m, T::splat(0.0));
        x = T::select(x > T::splat(0.0), x, T::splat(0.0)); // NaN becomes 0
        x = T::select(x < T::splat(1.0), x, T::splat(1.0));
        const V y = x * curvedRange + curvedMin;
        if constexpr (Curve == ParameterScalingCurve::cubeRoot)
            return y * y * y;
        else if constexpr (Curve == ParameterScalingCurve::squareRoot)
            return y * y;
        else if constexpr (Curve == ParameterScalingCurve::logarithmic)
            return expFast(y);
        else
            return y;
    }

    // Fields, as the engine, the adapter and the modulators use them.
    std::array<double, 8>* perVoiceValues = nullptr;
    std::array<double, 8> modulation{}; ///< per-voice accumulators in normalised units
    double* value = nullptr;
    int32_t* intValue = nullptr;
    bool* boolValue = nullptr;
    bool* triggerValue = nullptr;
    /// Current voice's modulation at the last computing update; read by the display.
    std::atomic<double> modulationDisplayValue{0.0};
    double defaultValue = 0.0; ///< in user-interface units
    ParameterScalingCurve scalingCurve = ParameterScalingCurve::linear;
    double minValue = 0.0;
    double maxValue = 1.0; ///< for int parameters the largest value
    double curvedMin = 0.0;
    double curvedMax = 1.0;
    double curvedRange = 1.0;
    int64_t voiceCount = 1;
    bool smooth = false;
    uint32_t smoothingFrames = 0;
    /// Last value from the user interface or the host, normalised. Read from any thread.
    std::atomic<double> uiValue{0.0};
    double rampTarget = 0.0;
    double rampIncrement = 0.0; ///< per frame, from the target back towards the start
    int64_t rampFramesLeft = 0;
    /// 0 while a user-interface value waits for the render thread.
    std::atomic<uint8_t> uiValueTaken{1};
    // The two flags of the idle test sit side by side.
    bool needsUpdate = true;
    bool modulationChanged = false;
    /// The engine's per-frame modulation; present once the parameter has been a target.
    std::unique_ptr<ModulationBlock> modulationBlock;
    /// The kernel whose `parameters` hold this record (null for a free-standing parameter).
    ModuleKernel* owner = nullptr;

private:
    /// The first use of the modulation buffer in a new engine block: last block's pushes past
    /// its end, and whatever the accumulators hold, become the first frame's.
    void beginModulationBlock(uint64_t engineBlock);
    /// Pushes at every frame of the block (from `offset` on), each frame's row the first one's,
    /// bit for bit; the binding's value then holds after the first frame. `pushes` are the
    /// block's push bits from its first frame on.
    /// The answer is kept for the block until a row is written again (the kernel's check before
    /// its block and its block update ask the same question).
    bool steadyPushes(const RenderBlock& block, uint64_t pushes) {
        if (bindingKind == Binding::none || block.frames < 2) return false;
        const uint64_t all = block.frames < 64 ? (uint64_t{1} << block.frames) - 1 : ~uint64_t{0};
        if (pushes != all) return false;
        ModulationBlock& mb = *modulationBlock;
        // Rows known alike need no comparing.
        if (mb.uniform && mb.uniformFirst == block.offset &&
            mb.uniformEnd == block.offset + block.frames)
            return true;
        if (mb.steadyEngineBlock != mb.engineBlock || mb.steadyWrites != mb.rowWrites ||
            mb.steadyOffset != block.offset || mb.steadyFrames != block.frames) {
            mb.steady = rowsRepeatFirst(&mb.rows[std::size_t(block.offset)], block.frames);
            mb.steadyEngineBlock = mb.engineBlock;
            mb.steadyWrites = mb.rowWrites;
            mb.steadyOffset = block.offset;
            mb.steadyFrames = block.frames;
        }
        return mb.steady;
    }
    /// Whether the last steady write of this per-voice binding had the ramp value and row of
    /// this one, and the bound values still hold (bit for bit) what it wrote.
    template <int N>
    bool stillHeld(const ModulationBlock& mb, const std::array<double, 8>& row) const {
        if (mb.heldVoices != N) return false;
        uint64_t differ = std::bit_cast<uint64_t>(mb.heldN) ^ std::bit_cast<uint64_t>(rampTarget);
        for (int k = 0; k < 8; ++k)
            differ |= std::bit_cast<uint64_t>(mb.heldRow[k]) ^ std::bit_cast<uint64_t>(row[k]);
        const std::array<double, 8>& values = *perVoiceValues;
        for (int k = 0; k < N; ++k)
            differ |=
                std::bit_cast<uint64_t>(mb.heldValues[k]) ^ std::bit_cast<uint64_t>(values[k]);
        return differ == 0;
    }
    /// Keeps what a steady write of this per-voice binding took and wrote; a value that is
    /// NaN (never equal to itself, so a write would count it changed) keeps nothing.
    template <int N> void holdSteadyWrite(ModulationBlock& mb, const std::array<double, 8>& row) {
        const std::array<double, 8>& values = *perVoiceValues;
        bool ordered = true;
        for (int k = 0; k < N; ++k) ordered = ordered && values[k] == values[k];
        mb.heldVoices = ordered ? N : 0;
        mb.heldN = rampTarget;
        mb.heldRow = row;
        for (int k = 0; k < N; ++k) mb.heldValues[k] = values[k];
    }
    /// Keeps `uniform` up to date for an addition into frames first ... first + frames - 1.
    static void noteRowsAdded(ModulationBlock& mb, int first, int frames, bool rowsAlike) {
        if (!mb.uniform) return;
        if (!rowsAlike) {
            mb.uniform = false;
        } else if (mb.uniformEnd == 0) {
            mb.uniformFirst = first;
            mb.uniformEnd = first + frames;
        } else if (mb.uniformFirst != first || mb.uniformEnd != first + frames) {
            mb.uniform = false;
        }
    }
    /// addModulationRows of a full lane, out of line (cloned for AVX): a fresh row is written
    /// as 0 + x, without clearing it and reading it back.
    static void addFullRows(ModulationBlock& mb, int first, int frames,
                            const std::array<double, 8>* out, const std::array<double, 8>& amounts,
                            bool rowsAlike);
    /// Whether rows[1 ... frames - 1] all hold the bits of rows[0].
    static bool rowsRepeatFirst(const std::array<double, 8>* rows, int frames);
    /// The update of a parameter that has something to do: ramp, modulation, write.
    template <int N> [[gnu::noinline]] bool compute(int64_t voice) {
        double n;
        if (needsUpdate) {
            if (rampFramesLeft > 0) {
                n = rampTarget + rampIncrement * static_cast<double>(rampFramesLeft);
                --rampFramesLeft;
            } else {
                needsUpdate = false;
                n = rampTarget;
            }
            modulationChanged = false;
        } else {
            if (!modulationChanged) return false;
            modulationChanged = false;
            n = rampTarget;
        }
        return write<N>(n, static_cast<int>(voice & 7));
    }

    static double clampUnit(double x) {
        x = x > 0.0 ? x : 0.0; // NaN becomes 0
        return x < 1.0 ? x : 1.0;
    }
    /// A NaN from a misbehaving modulator counts as no modulation.
    static double sanitized(double m) { return m == m ? m : 0.0; }

    double mapped(double n, double m) const {
        using C = ParameterScalingCurve;
        switch (scalingCurve) {
        case C::linear:
        case C::linearIntegerSteps:
            return mapNormalized<C::linear>(n, m, curvedRange, curvedMin);
        case C::cubeRoot:
            return mapNormalized<C::cubeRoot>(n, m, curvedRange, curvedMin);
        case C::squareRoot:
            return mapNormalized<C::squareRoot>(n, m, curvedRange, curvedMin);
        case C::logarithmic:
            return mapNormalized<C::logarithmic>(n, m, curvedRange, curvedMin);
        default:
            return uncurvedValue(scalingCurve,
                                 mapNormalized<C::linear>(n, m, curvedRange, curvedMin));
        }
    }

    /// Writes the bound variable from the ramp value n and the modulation row; true when it
    /// changed. The accumulators are the caller's to empty.
    template <int N> bool write(double n, int voice, const std::array<double, 8>& mod) {
        bool changed = false;
        switch (bindingKind) {
        case Binding::perVoice:
            changed = writePerVoice<N>(n, mod);
            break;
        case Binding::scalar: {
            const double y = mapped(n, mod[voice]);
            changed = *value != y;
            *value = y;
            break;
        }
        case Binding::integer: {
            const auto y =
                static_cast<int32_t>(std::round(maxValue * clampUnit(n + sanitized(mod[voice]))));
            changed = *intValue != y;
            *intValue = y;
            break;
        }
        case Binding::flag:
        case Binding::trigger: {
            const bool y = n + sanitized(mod[voice]) >= 0.5;
            bool* flag = bindingKind == Binding::flag ? boolValue : triggerValue;
            changed = *flag != y;
            *flag = y;
            break;
        }
        case Binding::none:
            changed = true;
            break;
        }
        modulationDisplayValue.store(sanitized(mod[voice]), std::memory_order_relaxed);
        return changed;
    }

    template <int N> bool write(double n, int voice) {
        const bool changed = write<N>(n, voice, modulation);
        if (voiceCount == N)
            for (int k = 0; k < N; ++k) modulation[k] = 0.0;
        else
            for (int64_t k = 0; k < voiceCount && k < 8; ++k) modulation[k] = 0.0;
        return changed;
    }

    /// The curve's inverse of N curved values, in place: the polynomial exponential on vectors
    /// of voices (lanes equal to the scalar form); the library functions of the other curves
    /// run once when every voice has the same input (an unmodulated ramp, one modulator driving
    /// all voices).
    template <int N> void uncurveVoices(std::array<double, N>& y) const {
        switch (scalingCurve) {
        case ParameterScalingCurve::linear:
        case ParameterScalingCurve::linearIntegerSteps:
            break;
        case ParameterScalingCurve::cubeRoot:
            for (int k = 0; k < N; ++k) y[k] = y[k] * y[k] * y[k];
            break;
        case ParameterScalingCurve::squareRoot:
            for (int k = 0; k < N; ++k) y[k] = y[k] * y[k];
            break;
        case ParameterScalingCurve::logarithmic:
            if constexpr (N == 1) {
                y[0] = expFast(y[0]);
            } else if constexpr (N == 2) {
                store2(&y[0], expFast(load2(&y[0])));
            } else {
                for (int k = 0; k < N; k += 4) store4(&y[k], expFast(load4(&y[k])));
            }
            break;
        default:
            if (allVoicesAlike<N>(y))
                y.fill(uncurvedValue(scalingCurve, y[0]));
            else
                for (int k = 0; k < N; ++k) y[k] = uncurvedValue(scalingCurve, y[k]);
            break;
        }
    }

    /// The per-voice write: the clamped curved values of all N voices, two at a time, then the
    /// curve's inverse.
    template <int N> bool writePerVoice(double n, const std::array<double, 8>& mod) {
        constexpr auto linear = ParameterScalingCurve::linear;
        std::array<double, N> y;
        if constexpr (N == 1) {
            y[0] = mapNormalized<linear>(n, mod[0], curvedRange, curvedMin);
        } else {
            for (int k = 0; k < N; k += 2)
                store2(&y[k], mapNormalized<linear>(double2{n, n}, load2(&mod[k]), curvedRange,
                                                    curvedMin));
        }
        uncurveVoices<N>(y);
        std::array<double, 8>& values = *perVoiceValues;
        if constexpr (N == 1) {
            const bool changed = values[0] != y[0];
            values[0] = y[0];
            return changed;
        } else {
            mask2 changed{};
            for (int k = 0; k < N; k += 2) {
                changed |= load2(&values[k]) != load2(&y[k]);
                store2(&values[k], load2(&y[k]));
            }
            return anyLane(changed);
        }
    }

    /// The bound variable into one row of a block update.
    template <int N> void storeRow(std::array<double, 8>& row) const {
        switch (bindingKind) {
        case Binding::perVoice:
            for (int k = 0; k < N; ++k) row[k] = (*perVoiceValues)[k];
            break;
        case Binding::scalar:
            row[0] = *value;
            break;
        case Binding::integer:
            row[0] = *intValue;
            break;
        case Binding::flag:
            row[0] = *boolValue ? 1.0 : 0.0;
            break;
        case Binding::trigger:
            row[0] = *triggerValue ? 1.0 : 0.0;
            break;
        case Binding::none:
            break;
        }
    }

    /// The per-voice values of frames that all compute, from their ramp values n and
    /// modulation rows (null rows: no modulation), vectorised over voices.
    template <int N>
    bool mapVoiceFrames(int frames, const double* n, const std::array<double, 8>* const* mod,
                        RenderBlock::Rows rows);
    template <int N, ParameterScalingCurve Curve>
    bool mapVoiceFramesWith(int frames, const double* n, const std::array<double, 8>* const* mod,
                            RenderBlock::Rows rows);

    void resetBindingState();
    void setNormalizedStart(double n);

    Binding bindingKind = Binding::none;
};

template <int N>
bool KernelParameter::mapVoiceFrames(int frames, const double* n,
                                     const std::array<double, 8>* const* mod,
                                     RenderBlock::Rows rows) {
    switch (scalingCurve) {
    case ParameterScalingCurve::linear:
    case ParameterScalingCurve::linearIntegerSteps:
        return mapVoiceFramesWith<N, ParameterScalingCurve::linear>(frames, n, mod, rows);
    case ParameterScalingCurve::cubeRoot:
        return mapVoiceFramesWith<N, ParameterScalingCurve::cubeRoot>(frames, n, mod, rows);
    case ParameterScalingCurve::squareRoot:
        return mapVoiceFramesWith<N, ParameterScalingCurve::squareRoot>(frames, n, mod, rows);
    case ParameterScalingCurve::logarithmic:
        return mapVoiceFramesWith<N, ParameterScalingCurve::logarithmic>(frames, n, mod, rows);
    default: {
        // The library curves, frame by frame as the single update writes them.
        bool changed = false;
        for (int f = 0; f < frames; ++f) {
            changed |= writePerVoice<N>(n[f], *mod[f]);
            for (int k = 0; k < N; ++k) rows[f][k] = (*perVoiceValues)[k];
        }
        return changed;
    }
    }
}

/// Cloned for AVX: four voices per instruction, each rounding as writePerVoice's.
template <int N, ParameterScalingCurve Curve>
VEMO_AVX_CLONES bool KernelParameter::mapVoiceFramesWith(int frames, const double* n,
                                                         const std::array<double, 8>* const* mod,
                                                         RenderBlock::Rows rows) {
    using V = VoicesOf<N>;
    using M = MaskOf<V>;
    constexpr int W = voiceWidth<N>;
    const std::array<double, 8>& before = *perVoiceValues;
    uint64_t apart = 0;
    for (int f = 0; f < frames; ++f) {
        const std::array<double, 8>& m = *mod[f];
        for (int k = 1; k < N; ++k)
            apart |= std::bit_cast<uint64_t>(m[k]) ^ std::bit_cast<uint64_t>(m[0]);
    }
    if (apart == 0) {
        // Every voice takes the same modulation at every frame (one modulator for all, voices
        // in step), and so the same value: four frames to a vector, spread over the voices.
        for (int f = 0; f < frames; f += 4) {
            double4 x{}, m{};
            for (int i = 0; i < 4 && f + i < frames; ++i) {
                x[i] = n[f + i];
                m[i] = (*mod[f + i])[0];
            }
            const double4 y = mapNormalized<Curve>(x, m, curvedRange, curvedMin);
            for (int i = 0; i < 4 && f + i < frames; ++i)
                for (int k = 0; k < N; k += W)
                    storeVoices(&rows[f + i][k], fastmath::Traits<V>::splat(y[i]));
        }
        bool changedAlike = false;
        for (int k = 0; k < N; ++k) changedAlike |= before[k] != rows[0][0];
        for (int f = 1; f < frames; ++f) changedAlike |= rows[f - 1][0] != rows[f][0];
        return changedAlike;
    }
    M changed{};
    for (int f = 0; f < frames; ++f) {
        const std::array<double, 8>& m = *mod[f];
        const std::array<double, 8>& previous = f == 0 ? before : rows[f - 1];
        for (int k = 0; k < N; k += W) {
            const V y = mapNormalized<Curve>(fastmath::Traits<V>::splat(n[f]), loadVoices<V>(&m[k]),
                                             curvedRange, curvedMin);
            changed = changed | (loadVoices<V>(&previous[k]) != y);
            storeVoices(&rows[f][k], y);
        }
    }
    return anyLane(changed);
}

template <int N>
KernelParameter::BlockUpdate KernelParameter::updateBlock(const RenderBlock& block, int64_t voice,
                                                          RenderBlock::Rows rows, bool& changed,
                                                          bool rowsRead) {
    changed = false;
    const int v = static_cast<int>(voice & 7);
    ModulationBlock* mb = nullptr;
    uint64_t pushes;
    if (block.inEngine() && modulationBlock) {
        mb = modulationBlock.get();
        if (mb->engineBlock != block.engineBlock) beginModulationBlock(block.engineBlock);
        pushes = mb->pushed >> block.offset;
        if (block.frames < 64) pushes &= (uint64_t{1} << block.frames) - 1;
    } else {
        pushes = modulationChanged ? 1 : 0;
    }
    if (!needsUpdate && pushes == 0) return BlockUpdate::idle;

    static constexpr std::array<double, 8> noModulation{};
    if (mb != nullptr && !(needsUpdate && rampFramesLeft > 0) && steadyPushes(block, pushes)) {
        // The same modulation every frame (a modulator that holds still): every frame computes
        // the first frame's values again, so only the first can change anything.
        needsUpdate = false;
        modulationChanged = false;
        const std::array<double, 8>& row = mb->rows[std::size_t(block.offset)];
        if (bindingKind == Binding::perVoice) {
            if (stillHeld<N>(*mb, row)) {
                // The write would compute the same values and find them in place.
                modulationDisplayValue.store(sanitized(row[v]), std::memory_order_relaxed);
                return BlockUpdate::once;
            }
            changed = write<N>(rampTarget, v, row);
            holdSteadyWrite<N>(*mb, row);
            return BlockUpdate::once;
        }
        changed = write<N>(rampTarget, v, row);
        return BlockUpdate::once;
    }
    if (bindingKind == Binding::perVoice && block.frames > 1) {
        // Every frame computes (a modulated parameter, a ramp running through the block): the
        // ramp values first, then the frames' values on vectors of voices.
        const bool allPushed = block.frames < 64 ? pushes == (uint64_t{1} << block.frames) - 1
                                                 : pushes == ~uint64_t{0};
        const bool rampThrough = needsUpdate && rampFramesLeft >= block.frames - 1;
        if (mb != nullptr && (allPushed || rampThrough) && !rowsRead) {
            // The ramp and the modulation of the last frame alone, and its write as the
            // per-sample update makes it.
            const int last = block.frames - 1;
            double n = rampTarget;
            if (needsUpdate) {
                if (rampFramesLeft > last) {
                    rampFramesLeft -= last;
                    n = rampTarget + rampIncrement * static_cast<double>(rampFramesLeft);
                    --rampFramesLeft;
                } else {
                    rampFramesLeft = 0;
                    needsUpdate = false;
                }
            }
            modulationChanged = false;
            changed =
                write<N>(n, v,
                         ((pushes >> last) & 1) != 0 ? mb->rows[std::size_t(block.offset + last)]
                                                     : noModulation);
            return BlockUpdate::varying;
        }
        if (mb != nullptr && (allPushed || rampThrough)) {
            std::array<double, RenderBlock::maxFrames> n;
            std::array<const std::array<double, 8>*, RenderBlock::maxFrames> mod;
            for (int f = 0; f < block.frames; ++f) {
                if (needsUpdate) {
                    if (rampFramesLeft > 0) {
                        n[f] = rampTarget + rampIncrement * static_cast<double>(rampFramesLeft);
                        --rampFramesLeft;
                    } else {
                        needsUpdate = false;
                        n[f] = rampTarget;
                    }
                } else {
                    n[f] = rampTarget;
                }
                mod[f] = ((pushes >> f) & 1) != 0 ? &mb->rows[std::size_t(block.offset + f)]
                                                  : &noModulation;
            }
            modulationChanged = false;
            changed = mapVoiceFrames<N>(block.frames, n.data(), mod.data(), rows);
            modulationDisplayValue.store(sanitized((*mod[block.frames - 1])[v]),
                                         std::memory_order_relaxed);
            std::array<double, 8>& values = *perVoiceValues;
            for (int k = 0; k < N; ++k) values[k] = rows[block.frames - 1][k];
            return BlockUpdate::varying;
        }
    }
    BlockUpdate result = BlockUpdate::once;
    int filled = 0; // rows written so far
    for (int f = 0; f < block.frames; ++f) {
        const bool pushed = ((pushes >> f) & 1) != 0;
        double n;
        if (needsUpdate) {
            if (rampFramesLeft > 0) {
                n = rampTarget + rampIncrement * static_cast<double>(rampFramesLeft);
                --rampFramesLeft;
            } else {
                needsUpdate = false;
                n = rampTarget;
            }
        } else if (pushed) {
            n = rampTarget;
        } else {
            continue;
        }
        modulationChanged = false;
        if (f > 0) {
            result = BlockUpdate::varying;
            for (; filled < f; ++filled) storeRow<N>(rows[filled]);
        }
        if (mb != nullptr) {
            changed |=
                write<N>(n, v, pushed ? mb->rows[std::size_t(block.offset + f)] : noModulation);
        } else if (f == 0) {
            changed |= write<N>(n, v);
        } else {
            changed |= write<N>(n, v, noModulation);
        }
        storeRow<N>(rows[f]);
        filled = f + 1;
    }
    if (result == BlockUpdate::varying)
        for (; filled < block.frames; ++filled) storeRow<N>(rows[filled]);
    return result;
}

} // namespace vemo
