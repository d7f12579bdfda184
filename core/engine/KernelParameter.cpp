/*
 * Binds a parameter to the variable a module reads (a scalar, eight per-voice values, an integer,
 * a flag or a trigger) and moves that variable from a normalized value through ramps and
 * modulation. The UI side stores a normalized value in `uiValue` and clears `uiValueTaken`; the
 * render side claims it once through startUIRamp or jumpToUIValue and ramps or jumps `rampTarget`
 * to it. Modulation arrives in the eight-voice `modulation` accumulator or, per engine block, in
 * the rows of a ModulationBlock, with one bit per pushed frame in `pushed`. mapScalarFrames turns
 * a whole stretch of ramp values and rows into values at once, through vector helpers where the
 * curve allows.
 */
#include "core/engine/KernelParameter.h"

#include "core/engine/ModuleKernel.h"

#include <algorithm>

namespace vemo {

namespace {

/// The scalar update's map of frames ramp values n and modulation m into values y, four frames
/// to a vector: the same operations in the same order as the one-frame map. `frames` is a
/// multiple of four (the caller pads).
template <ParameterScalingCurve Curve>
[[gnu::always_inline]] inline void mapFramesWith(int frames, const double* n, const double* m,
                                                 double* y, double curvedRange, double curvedMin) {
    // Steps four frames at a time with no tail loop, so the caller's padding must be readable and
    // writable: 5 frames run as 8.
    for (int f = 0; f < frames; f += 4)
        store4(&y[f], KernelParameter::mapNormalized<Curve>(load4(&n[f]), load4(&m[f]), curvedRange,
                                                            curvedMin));
}

/// mapFramesWith for the curves that have a vector form; false for the others. Cloned for AVX
/// (a plain function: some compilers clone no function template).
VEMO_AVX_CLONES bool mapFrames(ParameterScalingCurve curve, int frames, const double* n,
                               const double* m, double* y, double curvedRange, double curvedMin) {
    // linearIntegerSteps shares linear's vector map; any curve not listed returns false, and the
    // caller maps those frames one by one.
    switch (curve) {
    case ParameterScalingCurve::linear:
    case ParameterScalingCurve::linearIntegerSteps:
        mapFramesWith<ParameterScalingCurve::linear>(frames, n, m, y, curvedRange, curvedMin);
        return true;
    case ParameterScalingCurve::cubeRoot:
        mapFramesWith<ParameterScalingCurve::cubeRoot>(frames, n, m, y, curvedRange, curvedMin);
        return true;
    case ParameterScalingCurve::squareRoot:
        mapFramesWith<ParameterScalingCurve::squareRoot>(frames, n, m, y, curvedRange, curvedMin);
        return true;
    case ParameterScalingCurve::logarithmic:
        mapFramesWith<ParameterScalingCurve::logarithmic>(frames, n, m, y, curvedRange, curvedMin);
        return true;
    default:
        return false;
    }
}

/// Whether rows[1 ... frames - 1] hold the bits of rows[0]: eight rows between exits, two
/// four-word vectors a row. Cloned for AVX.
VEMO_AVX_CLONES bool firstRowRepeats(const std::array<double, 8>* rows, int frames) {
    // Row 0's two halves as raw bits, so the test is bitwise: -0.0 differs from 0.0, and a NaN
    // matches an identical NaN.
    mask4 low, high;
    std::memcpy(&low, &rows[0][0], sizeof low);
    std::memcpy(&high, &rows[0][4], sizeof high);
    // Differences are OR-ed over up to eight rows before one branch tests them. With one frame or
    // none the loop does not run and the answer is true.
    for (int f = 1; f < frames;) {
        const int end = std::min(frames, f + 8);
        mask4 differ{};
        for (; f < end; ++f) {
            mask4 a, b;
            std::memcpy(&a, &rows[f][0], sizeof a);
            std::memcpy(&b, &rows[f][4], sizeof b);
            differ |= (a ^ low) | (b ^ high);
        }
        if (anyLane(differ != 0)) return false;
    }
    return true;
}

/// The sums of KernelParameter::addFullRows, eight voices on two vectors a row; rows alike
/// (Alike) take the products of the first for every frame.
template <bool Alike>
[[gnu::always_inline]] inline void addRowsOf(KernelParameter::ModulationBlock& mb, int first,
                                             int frames, const std::array<double, 8>* out,
                                             const std::array<double, 8>& amounts) {
    const double4 low = load4(&amounts[0]);
    const double4 high = load4(&amounts[4]);
    // Works on a local copy of the push mask and writes it back once at the end.
    uint64_t pushed = mb.pushed;
    // Products of row 0, used for every frame when the rows are known alike.
    const double4 x0 = load4(&out[0][0]) * low;
    const double4 y0 = load4(&out[0][4]) * high;
    for (int f = 0; f < frames; ++f) {
        const uint64_t bit = uint64_t{1} << (first + f);
        double* row = mb.rows[std::size_t(first + f)].data();
        const double4 x = Alike ? x0 : load4(&out[f][0]) * low;
        const double4 y = Alike ? y0 : load4(&out[f][4]) * high;
        // A pushed row accumulates. An unpushed row holds stale values, so it is overwritten;
        // adding to zero turns a -0.0 product into +0.0, the same result as accumulating onto an
        // emptied row.
        if ((pushed & bit) != 0) {
            store4(&row[0], load4(&row[0]) + x);
            store4(&row[4], load4(&row[4]) + y);
        } else {
            store4(&row[0], double4{} + x);
            store4(&row[4], double4{} + y);
        }
        pushed |= bit;
    }
    mb.pushed = pushed;
}

// Plain function so it can be cloned for AVX; it selects the alike or per-row form at run time.
VEMO_AVX_CLONES void addRows(KernelParameter::ModulationBlock& mb, int first, int frames,
                             const std::array<double, 8>* out, const std::array<double, 8>& amounts,
                             bool rowsAlike) {
    if (rowsAlike)
        addRowsOf<true>(mb, first, frames, out, amounts);
    else
        addRowsOf<false>(mb, first, frames, out, amounts);
}

} // namespace

// Public entry for the AVX-cloned adder.
void KernelParameter::addFullRows(ModulationBlock& mb, int first, int frames,
                                  const std::array<double, 8>* out,
                                  const std::array<double, 8>& amounts, bool rowsAlike) {
    addRows(mb, first, frames, out, amounts, rowsAlike);
}

bool KernelParameter::rowsRepeatFirst(const std::array<double, 8>* rows, int frames) {
    return firstRowRepeats(rows, frames);
}

// Clears every binding pointer so only the one set by the caller's bind afterwards is live. The
// two flags force the first update to write the variable and to read modulation, and an ended ramp
// leaves no leftover increment.
void KernelParameter::resetBindingState() {
    perVoiceValues = nullptr;
    value = nullptr;
    intValue = nullptr;
    boolValue = nullptr;
    triggerValue = nullptr;
    needsUpdate = true;
    modulationChanged = true;
    rampIncrement = 0.0;
    rampFramesLeft = 0;
    modulation.fill(0.0);
    if (modulationBlock) modulationBlock->heldVoices = 0; // the map may differ now
}

// The UI value and the ramp target start equal, so no ramp runs toward the bound value.
void KernelParameter::setNormalizedStart(double n) {
    uiValue.store(n, std::memory_order_relaxed);
    rampTarget = n;
}

void KernelParameter::bind(double& variable, ParameterScalingCurve curve, bool smoothed, double min,
                           double max) {
    resetBindingState();
    bindingKind = Binding::scalar;
    value = &variable;
    scalingCurve = curve;
    smooth = smoothed;
    minValue = min;
    maxValue = max;
    // The variable is mapped back into 0 ... 1: linear, min 0, max 10, variable 2.5 gives n =
    // 0.25. A zero curved range gives 0, and a NaN (n != n) becomes 0 before the clamp.
    curvedMin = curvedValue(curve, min);
    curvedMax = curvedValue(curve, max);
    curvedRange = curvedMax - curvedMin;
    double n = curvedRange != 0.0 ? (curvedValue(curve, variable) - curvedMin) / curvedRange : 0.0;
    n = std::clamp(n == n ? n : 0.0, 0.0, 1.0);
    setNormalizedStart(n);
    defaultValue = n;
}

// Fills all eight voices, then uses bind on a local copy to compute the curve and the normalized
// start; the pointer to that copy is cleared before it goes out of scope.
void KernelParameter::bindPerVoice(std::array<double, 8>& values, ParameterScalingCurve curve,
                                   bool smoothed, double min, double max, double initial) {
    values.fill(initial);
    double scratch = initial;
    bind(scratch, curve, smoothed, min, max);
    bindingKind = Binding::perVoice;
    value = nullptr;
    perVoiceValues = &values;
}

// The normalized start is the variable over max: 3 of 4 gives 0.75; a max of 0 or less gives 0.
void KernelParameter::bindInt(int32_t& variable, int32_t max) {
    resetBindingState();
    bindingKind = Binding::integer;
    intValue = &variable;
    scalingCurve = ParameterScalingCurve::linear;
    minValue = 0.0;
    maxValue = max;
    const double n = max > 0 ? std::clamp(double(variable) / max, 0.0, 1.0) : 0.0;
    setNormalizedStart(n);
    defaultValue = variable;
}

void KernelParameter::bindBool(bool& flag) {
    resetBindingState();
    bindingKind = Binding::flag;
    boolValue = &flag;
    const double n = flag ? 1.0 : 0.0;
    setNormalizedStart(n);
    defaultValue = n;
}

// The flag is cleared and the trigger starts at 0.
void KernelParameter::bindTrigger(bool& flag) {
    resetBindingState();
    bindingKind = Binding::trigger;
    triggerValue = &flag;
    flag = false;
    setNormalizedStart(0.0);
    defaultValue = 0.0;
}

double KernelParameter::normalizedFromUIValue(double x) const {
    switch (bindingKind) {
    case Binding::integer:
        return maxValue > 0.0 ? x / maxValue : 0.0;
    case Binding::flag:
    case Binding::trigger:
        return x != x ? x : (x < 0.5 ? 0.0 : 1.0);
    default:
        break;
    }
    if ((scalingCurve == ParameterScalingCurve::linearIntegerSteps ||
         scalingCurve == ParameterScalingCurve::stepped) &&
        curvedRange != 0.0)
        return std::round(x * curvedRange) / curvedRange;
    return x;
}

// Inverse of normalizedFromUIValue for display: integers round u * max, flags snap, triggers read
// 0.
double KernelParameter::uiValueInUIUnits() const {
    const double u = uiValue.load(std::memory_order_relaxed);
    switch (bindingKind) {
    case Binding::perVoice:
    case Binding::scalar:
        return u;
    case Binding::integer:
        return std::round(u * maxValue);
    case Binding::flag:
        return u < 0.5 ? 0.0 : 1.0;
    default:
        return 0.0;
    }
}

// The relaxed store of the value comes before the release store of 0, so a render thread whose
// acquire exchange sees 0 also sees this value.
void KernelParameter::setUIValue(double x) {
    const double n = normalizedFromUIValue(x);
    if (n != n) return;
    uiValue.store(n, std::memory_order_relaxed);
    uiValueTaken.store(0, std::memory_order_release);
}

// `present` is where the running ramp stands, since it counts down toward its target: target 1,
// increment -0.01, 50 left gives 0.5. A new target 0 over 100 frames then sets increment 0.005, so
// the ramp starts from 0.5 without a jump.
void KernelParameter::setRampTarget(double x, int64_t rampFrames) {
    const double t = normalizedFromUIValue(x);
    if (t != t) return;
    if (rampFrames > 0) {
        const double present = rampTarget + rampIncrement * static_cast<double>(rampFramesLeft);
        rampTarget = t;
        rampIncrement = (present - t) / static_cast<double>(rampFrames);
        rampFramesLeft = rampFrames;
        if (owner != nullptr) owner->noteRampStarted(*this);
    } else {
        rampTarget = t;
        rampIncrement = 0.0;
        rampFramesLeft = 0;
    }
    // The UI value follows the new target, but `uiValueTaken` is left alone, so no UI ramp is
    // triggered.
    uiValue.store(t, std::memory_order_relaxed);
    needsUpdate = true;
}

void KernelParameter::startUIRamp() {
    // A plain load first: nearly always nothing waits, and the exchange is a locked instruction.
    if (uiValueTaken.load(std::memory_order_relaxed) == 1) return;
    // Only one caller can win the exchange from 0 to 1, so a UI value is taken once.
    if (uiValueTaken.exchange(1, std::memory_order_acquire) == 1) return;
    const double t = uiValue.load(std::memory_order_relaxed);
    // Same continuation from the present ramp position as setRampTarget, over the smoothing
    // length.
    if (smoothingFrames > 0) {
        const double present = rampTarget + rampIncrement * static_cast<double>(rampFramesLeft);
        rampTarget = t;
        rampIncrement = (present - t) / static_cast<double>(smoothingFrames);
        rampFramesLeft = smoothingFrames;
        if (owner != nullptr) owner->noteRampStarted(*this);
    } else {
        rampTarget = t;
        rampIncrement = 0.0;
        rampFramesLeft = 0;
    }
    needsUpdate = true;
}

// Created once on first request; later calls keep the existing rows.
void KernelParameter::enableModulationBlock() {
    if (!modulationBlock) modulationBlock = std::make_unique<ModulationBlock>();
}

// Starts a new engine block: row 0 receives whatever was pushed before the block, the accumulator
// is then emptied, and its content lives on only in row 0.
void KernelParameter::beginModulationBlock(uint64_t engineBlock) {
    ModulationBlock& mb = *modulationBlock;
    mb.engineBlock = engineBlock;
    mb.pushed = 0;
    ++mb.rowWrites;
    if (mb.carryPushed) {
        mb.rows[0] = mb.carry;
        // Accumulator pushes (made frame by frame before this block) came first.
        if (modulationChanged)
            for (int k = 0; k < 8; ++k) mb.rows[0][k] = modulation[k] + mb.carry[k];
        mb.pushed = 1;
        mb.carryPushed = false;
    } else if (modulationChanged) {
        mb.rows[0] = modulation;
        mb.pushed = 1;
    }
    modulation.fill(0.0);
    modulationChanged = false;
    // Rows that start fresh can be known alike until something else than alike rows arrives.
    mb.uniform = mb.pushed == 0;
    mb.uniformFirst = 0;
    mb.uniformEnd = 0;
}

// True when frames after the first of this stretch would change the value: a running ramp, or
// pushes after the stretch's first frame that are not steady.
bool KernelParameter::updatesAfterFirstFrame(const RenderBlock& block) {
    if (block.frames <= 1) return false;
    if (needsUpdate && rampFramesLeft > 0) return true;
    if (!block.inEngine() || !modulationBlock) return false;
    ModulationBlock& mb = *modulationBlock;
    if (mb.engineBlock != block.engineBlock) beginModulationBlock(block.engineBlock);
    // Pushes of this stretch only: offset 16, 8 frames keeps bits 16 ... 23 as bits 0 ... 7. The
    // mask is skipped at 64 frames because a shift by 64 is undefined.
    uint64_t pushes = mb.pushed >> block.offset;
    if (block.frames < 64) pushes &= (uint64_t{1} << block.frames) - 1;
    // A push on the first frame alone is handled by the first frame's update.
    if ((pushes & ~uint64_t{1}) == 0) return false;
    return !steadyPushes(block, pushes);
}

// Like startUIRamp but lands on the value at once.
void KernelParameter::jumpToUIValue() {
    if (uiValueTaken.load(std::memory_order_relaxed) == 1) return;
    if (uiValueTaken.exchange(1, std::memory_order_acquire) == 1) return;
    rampTarget = uiValue.load(std::memory_order_relaxed);
    rampIncrement = 0.0;
    rampFramesLeft = 0;
    needsUpdate = true;
}

// Fills `values` for a whole stretch of one voice, or returns false with nothing changed so the
// caller updates frame by frame. It needs a scalar binding, at least two frames, the engine's
// rows, and either every frame pushed or a ramp lasting through the stretch.
bool KernelParameter::mapScalarFrames(const RenderBlock& block, int64_t voice, double* values) {
    const int frames = block.frames;
    if (bindingKind != Binding::scalar || frames < 2 || !block.inEngine() || !modulationBlock)
        return false;
    // Voice number modulo 8 selects the column of each row.
    const int v = static_cast<int>(voice & 7);
    // The accumulator of a voice outside the lane's count is not emptied by an update, so a
    // frame without pushes would not read 0 there: leave that case to the per-frame update.
    if (v >= voiceCount) return false;
    ModulationBlock& mb = *modulationBlock;
    if (mb.engineBlock != block.engineBlock) beginModulationBlock(block.engineBlock);
    uint64_t pushes = mb.pushed >> block.offset;
    if (frames < 64) pushes &= (uint64_t{1} << frames) - 1;
    const bool allPushed =
        frames < 64 ? pushes == (uint64_t{1} << frames) - 1 : pushes == ~uint64_t{0};
    const bool rampThrough = needsUpdate && rampFramesLeft >= frames - 1;
    if (!allPushed && !rampThrough) return false;

    // Padded to whole vectors; the padding's values are computed and never used.
    alignas(32) std::array<double, RenderBlock::maxFrames> n;
    alignas(32) std::array<double, RenderBlock::maxFrames> m;
    // Rounded up to four: 5 frames give 8, and the padding is zeroed before the map reads it.
    const int padded = (frames + 3) & ~3;
    for (int f = frames; f < padded; ++f) n[std::size_t(f)] = m[std::size_t(f)] = 0.0;
    // Without a ramp every frame takes the target plus its own row.
    if (!needsUpdate && allPushed) {
        // A modulated value at rest (nearly always): its value under each frame's pushes.
        for (int f = 0; f < frames; ++f) {
            n[std::size_t(f)] = rampTarget;
            m[std::size_t(f)] = mb.rows[std::size_t(block.offset + f)][std::size_t(v)];
        }
    } else {
        // Repeats the per-frame ramp: target 0, increment 0.1, 3 left gives 0.3, 0.2, 0.1, then 0
        // with the update finished.
        for (int f = 0; f < frames; ++f) {
            if (needsUpdate) {
                if (rampFramesLeft > 0) {
                    n[std::size_t(f)] =
                        rampTarget + rampIncrement * static_cast<double>(rampFramesLeft);
                    --rampFramesLeft;
                } else {
                    needsUpdate = false;
                    n[std::size_t(f)] = rampTarget;
                }
            } else {
                n[std::size_t(f)] = rampTarget;
            }
            // A frame without pushes reads what the accumulator holds: at the first frame
            // whatever it holds now, later 0 (the frame before emptied it).
            if ((pushes >> f & 1) != 0)
                m[std::size_t(f)] = mb.rows[std::size_t(block.offset + f)][std::size_t(v)];
            else
                m[std::size_t(f)] = f == 0 ? modulation[std::size_t(v)] : 0.0;
        }
    }
    // The accumulator's content has been read, so the next update need not read it again.
    modulationChanged = false;
    if (!mapFrames(scalingCurve, padded, n.data(), m.data(), values, curvedRange, curvedMin))
        for (int f = 0; f < frames; ++f) values[f] = mapped(n[std::size_t(f)], m[std::size_t(f)]);
    // Shows the modulation of the stretch's last frame.
    modulationDisplayValue.store(sanitized(m[std::size_t(frames - 1)]), std::memory_order_relaxed);
    // Only voices within the lane's count are emptied, as a per-frame update does; this is why a
    // voice outside the count took the fallback above.
    for (int64_t k = 0; k < voiceCount && k < 8; ++k) modulation[std::size_t(k)] = 0.0;
    return true;
}

} // namespace vemo
