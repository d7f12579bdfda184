#pragma once

#include "core/engine/ParameterScalingCurve.h"
#include "core/engine/VemoMath.h"

#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>

namespace vemo {

/// One parameter of a module kernel: binds the kernel's variable to the values the user
/// interface and the host send, ramps and smooths them, adds the modulation that modulators push
/// every sample and maps the result through the scaling curve into the variable.
///
/// User-interface units: normalised 0...1 for double and per-voice parameters, the integer itself
/// for int parameters, 0 or 1 for flags.
class KernelParameter {
public:
    enum class Binding : uint8_t { none, perVoice, scalar, integer, flag, trigger };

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
    }
    /// The lane's voice count; accumulators of newly used voices start empty.
    void setVoiceCount(int64_t count) {
        if (voiceCount < count) clearModulation();
        voiceCount = count;
    }

    Binding binding() const { return bindingKind; }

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

private:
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
        const double y = clampUnit(n + sanitized(m)) * curvedRange + curvedMin;
        switch (scalingCurve) {
        case ParameterScalingCurve::linear:
        case ParameterScalingCurve::linearIntegerSteps:
            return y;
        default:
            return uncurvedValue(scalingCurve, y);
        }
    }

    template <int N> bool write(double n, int voice) {
        bool changed = false;
        switch (bindingKind) {
        case Binding::perVoice:
            changed = writePerVoice<N>(n);
            break;
        case Binding::scalar: {
            const double y = mapped(n, modulation[voice]);
            changed = *value != y;
            *value = y;
            break;
        }
        case Binding::integer: {
            const auto y = static_cast<int32_t>(
                std::round(maxValue * clampUnit(n + sanitized(modulation[voice]))));
            changed = *intValue != y;
            *intValue = y;
            break;
        }
        case Binding::flag:
        case Binding::trigger: {
            const bool y = n + sanitized(modulation[voice]) >= 0.5;
            bool* flag = bindingKind == Binding::flag ? boolValue : triggerValue;
            changed = *flag != y;
            *flag = y;
            break;
        }
        case Binding::none:
            changed = true;
            break;
        }
        modulationDisplayValue.store(sanitized(modulation[voice]), std::memory_order_relaxed);
        if (voiceCount == N)
            for (int k = 0; k < N; ++k) modulation[k] = 0.0;
        else
            for (int64_t k = 0; k < voiceCount && k < 8; ++k) modulation[k] = 0.0;
        return changed;
    }

    /// The per-voice write: the clamped curved values of all N voices, two at a time, then the
    /// curve's inverse, whose library function runs once when every voice has the same input
    /// (an unmodulated ramp, one modulator driving all voices).
    template <int N> bool writePerVoice(double n) {
        std::array<double, N> y;
        if constexpr (N == 1) {
            y[0] = clampUnit(n + sanitized(modulation[0])) * curvedRange + curvedMin;
        } else {
            for (int k = 0; k < N; k += 2) {
                const double2 m = load2(&modulation[k]);
                double2 x = n + (m == m ? m : 0.0);
                x = x > 0.0 ? x : 0.0; // NaN becomes 0
                x = x < 1.0 ? x : 1.0;
                store2(&y[k], x * curvedRange + curvedMin);
            }
        }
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
        default:
            if (allVoicesAlike<N>(y))
                y.fill(uncurvedValue(scalingCurve, y[0]));
            else
                for (int k = 0; k < N; ++k) y[k] = uncurvedValue(scalingCurve, y[k]);
            break;
        }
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

    void resetBindingState();
    void setNormalizedStart(double n);

    Binding bindingKind = Binding::none;
};

} // namespace vemo
