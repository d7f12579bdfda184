/*
 * Produces four noises and adds the chosen one, times each voice's level, to both channels. White
 * comes from two words updated by xor and add, and warm comes from a shift register. Pink is white
 * through three one-pole filters, and tuned is white held per voice until its clock passes 1. The
 * constructor seeds the standard generator from the calendar time or the test seed to start the
 * register.
 */
#include "core/kernels/audio/NoiseOscillatorModuleKernel.h"

#include "core/engine/ModuleFactories.h"
#include "core/engine/VemoMath.h"
#include "core/kernels/audio/OscillatorPhase.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <ctime>

namespace vemo {

namespace {
using P = NoiseOscillatorModuleParameter;
using Type = NoiseOscillatorModuleParameterTypeItem;

/// -1 while kernels seed from the calendar time.
std::atomic<int64_t> seedOverride{-1};

constexpr float whiteScale = 4.656612873077393e-10f; // 2^-31
constexpr double warmScale = 1.0 / 268435456.0;      // 2^-28
constexpr double pinkInputGain = 0.117;
/// Tuned noise takes a new value at eight times the pitch.
constexpr double tunedClockMultiple = 8.0;

// The feedback bit is the xor of bits 0, 1, 27 and 28 and enters at bit 28. Once the seed's higher
// bits have shifted out, the register stays below 2^29.
uint32_t stepShiftRegister(uint32_t r) {
    const uint32_t feedbackBit = (r ^ (r >> 1) ^ (r >> 27) ^ (r >> 28)) & 1u;
    return (r >> 1) | (feedbackBit << 28);
}
} // namespace

void NoiseOscillatorModuleKernel::setSeedForTesting(std::optional<unsigned int> seed) {
    seedOverride.store(seed ? static_cast<int64_t>(*seed) : -1, std::memory_order_relaxed);
}

NoiseOscillatorModuleKernel::NoiseOscillatorModuleKernel()
    : ModuleKernelPolymorphic(static_cast<std::size_t>(P::count), false) {
    parameter(P::on).bindBool(enabled);
    parameter(P::type).bindInt(type, 3);
    parameter(P::level).bindPerVoice(level, ParameterScalingCurve::linear, true, 0.0, 1.0, 0.25);
    // The process-wide standard generator: kernels are constructed on the main thread only.
    const int64_t fixed = seedOverride.load(std::memory_order_relaxed);
    std::srand(fixed >= 0 ? static_cast<unsigned int>(fixed)
                          : static_cast<unsigned int>(std::time(nullptr)));
    // With a fixed seed, every kernel built afterwards starts its register at the same value.
    lfsr = stepShiftRegister(static_cast<uint32_t>(std::rand()));
    reset();
}

void NoiseOscillatorModuleKernel::reset() {
    // Only the tuned clocks restart; the generators and the pink filter run on.
    clock.fill(1.0);
    held.fill(0.0);
}

double NoiseOscillatorModuleKernel::nextWhite() {
    // The previous x2, read as a signed 32-bit value and scaled by 2^-31, lies in [-1, 1).
    const uint32_t previous = x2;
    x1 ^= x2;
    x2 += x1;
    // Single precision on purpose: the values are multiples of 2^-31 that a float holds.
    return static_cast<double>(static_cast<float>(static_cast<int32_t>(previous)) * whiteScale);
}

double NoiseOscillatorModuleKernel::nextWarm() {
    lfsr = stepShiftRegister(lfsr);
    // A register below 2^29, times 2^-28, spans [0, 2), so the result lies in [-1, 1).
    return static_cast<double>(lfsr) * warmScale - 1.0;
}

double NoiseOscillatorModuleKernel::nextPink() {
    // Three-pole economy pink-noise filter.
    const double w = pinkInputGain * nextWhite();
    pink0 = 0.99765 * pink0 + 0.099046 * w;
    pink1 = 0.963 * pink1 + 0.2965164 * w;
    pink2 = 0.57 * pink2 + 1.0526913 * w;
    return pink0 + pink1 + pink2 + 0.1848 * w;
}

template <int N>
void NoiseOscillatorModuleKernel::process(MIDIMessageVector&, LaneVoiceState& voices, double) {
    beginProcess<N>(voices);
    if (!enabled) return;

    std::array<double, 8> noise{};
    switch (static_cast<Type>(type)) {
    case Type::pink:
        // Pink, warm and white draw one value per frame and give it to every voice.
        noise.fill(nextPink());
        break;
    case Type::warm:
        noise.fill(nextWarm());
        break;
    case Type::white:
        noise.fill(nextWhite());
        break;
    case Type::tuned: {
        // One white value per frame is shared: voices whose clocks pass 1 on the same frame hold
        // the same value.
        const double r = nextWhite();
        for (int v = 0; v < N; ++v) {
            const double c = clock[v];
            if (c >= 1.0) held[v] = r;
            noise[v] = held[v];
            // At 440 Hz and 48000 Hz the clock gains 8 × 440 / 48000 ≈ 0.073 a frame, which gives
            // a new value about every 13.6 frames.
            const double next = minNum(c - floorFast(c), OscillatorPhase::maxPhase) +
                                tunedClockMultiple * voices.pitch[v] / sampleRate;
            // A non-finite pitch would stop the clock for good; take a new value instead.
            clock[v] = std::isfinite(next) ? next : 1.0;
        }
        break;
    }
    }
    // A type outside the four leaves the noise at zero, so nothing is added.
    for (int v = 0; v < N; ++v) {
        const double y = noise[v] * level[v];
        voices.left[v] += y;
        voices.right[v] += y;
    }
}

template void NoiseOscillatorModuleKernel::process<1>(MIDIMessageVector&, LaneVoiceState&, double);
template void NoiseOscillatorModuleKernel::process<2>(MIDIMessageVector&, LaneVoiceState&, double);
template void NoiseOscillatorModuleKernel::process<4>(MIDIMessageVector&, LaneVoiceState&, double);
template void NoiseOscillatorModuleKernel::process<8>(MIDIMessageVector&, LaneVoiceState&, double);

std::unique_ptr<ModuleAdapter> makeNoiseOscillatorModuleAdapter() {
    return makeModuleAdapterFor<NoiseOscillatorModuleKernel>();
}

} // namespace vemo
