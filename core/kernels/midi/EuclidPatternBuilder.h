#pragma once

#include <array>
#include <cstdint>

namespace vemo {

/// Builds the Euclid module's rhythm: Pulses events spread as evenly as possible over Steps
/// steps (Bjorklund's algorithm), reduced by the common divisor of pulses, steps and accents,
/// accented, rotated and packed two bits a step. Fixed storage: building never allocates.
class EuclidPatternBuilder {
public:
    static constexpr int32_t maxSteps = 32;
    static constexpr int32_t rest = 0;
    static constexpr int32_t event = 1;
    static constexpr int32_t accentValue = 2;

    /// Arguments are whole numbers (the kernel truncates its parameters); negative ones count
    /// as 0 and everything is held to 32 steps.
    void build(int32_t pulses, int32_t steps, int32_t rotate, int32_t accents, int32_t shift);

    /// Steps after the reduction.
    int32_t stepCount() const { return reducedStepCount; }
    /// 0 rest, 1 event, 2 accented event.
    int32_t step(int32_t index) const { return stepPattern[static_cast<std::size_t>(index)]; }
    /// Two bits a step, step 0 in the highest used pair, the last step in bits 0-1.
    uint64_t encoded() const;

private:
    using Pattern = std::array<int32_t, maxSteps>;

    /// k events in m slots into `out` (m entries), starting with its first event.
    void bjorklund(int32_t k, int32_t m, Pattern& out, int32_t& length);
    void buildLevel(int32_t level, Pattern& out, int32_t& length) const;
    static void rotateLeft(Pattern& values, int32_t length, int32_t by);

    int32_t reducedStepCount = 1;
    Pattern stepPattern{};
    int32_t accentLength = 0;
    Pattern accentPattern{};
    // Bjorklund's working lists; their length grows with the depth of the remainder chain,
    // which stays far below the step count.
    std::array<int32_t, maxSteps + 2> counts{};
    std::array<int32_t, maxSteps + 2> remainders{};
};

} // namespace vemo
