#include "platform/audiounit/render/AudioUnitTypes.h"

#include <array>
#include <charconv>
#include <cmath>

namespace vemo {

std::string fourCharCodeString(FourCharCode code) {
    std::string text(4, ' ');
    for (int i = 0; i < 4; ++i) text[i] = static_cast<char>((code >> (24 - 8 * i)) & 0xFF);
    return text;
}

std::string sampleRateText(double rate) {
    if (std::isnan(rate)) return "nan Hz";
    if (std::isinf(rate)) return rate > 0 ? "inf Hz" : "-inf Hz";
    // The shortest digits that give the rate back; in fixed form they take at most 327
    // characters (the smallest negative denormal: a sign, "0.", 323 zeros and a 5).
    std::array<char, 400> digits;
    const auto [end, error] =
        std::to_chars(digits.data(), digits.data() + digits.size(), rate, std::chars_format::fixed);
    if (error != std::errc()) return "? Hz";
    return std::string(digits.data(), end) + " Hz";
}

} // namespace vemo
