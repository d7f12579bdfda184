/*
 * Converts colours between Display P3 and sRGB, parses and writes six-digit hex texts, and
 * computes WCAG luminance and contrast. Each conversion decodes the sRGB transfer curve to linear
 * light, multiplies by a 3×3 matrix, and encodes again. Results are not clamped, so colours
 * outside a gamut survive a round trip. Clamping happens only where a drawable colour, a hex byte
 * or a luminance is made.
 */
#include "VemoLibrary/theme/VemoColor.h"

#include <algorithm>
#include <cmath>

namespace vemo {

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
using Triple = std::array<double, 3>;

// Linear Display P3 to linear sRGB and back; both spaces have the D65 white point and the sRGB
// transfer curve, so each row sums to 1 and white stays white.
constexpr Matrix displayP3ToSRGB{{
    {1.2249401762805598, -0.22494017628055996, 0.0},
    {-0.04205695470968816, 1.042056954709688, 0.0},
    {-0.019637554590334432, -0.07863604555063189, 1.0982736001409663},
}};
// The reverse direction, used for colours stored as sRGB.
constexpr Matrix sRGBToDisplayP3{{
    {0.8224619687143623, 0.17753803128563775, 0.0},
    {0.03319419885096162, 0.9668058011490384, 0.0},
    {0.017082630721120033, 0.07239744066396347, 0.9105199286149165},
}};

/// The sRGB curve, mirrored for negative values so colours outside the gamut convert back.
double decode(double c) {
    // Works on the magnitude and restores the sign, so decode(-0.5) is -decode(0.5). For example,
    // decode(0.5) is ((0.5 + 0.055) / 1.055)^2.4, about 0.214.
    const double magnitude = std::abs(c);
    const double linear =
        magnitude <= 0.04045 ? magnitude / 12.92 : std::pow((magnitude + 0.055) / 1.055, 2.4);
    return std::copysign(linear, c);
}

double encode(double c) {
    const double magnitude = std::abs(c);
    const double encoded =
        magnitude <= 0.0031308 ? magnitude * 12.92 : 1.055 * std::pow(magnitude, 1.0 / 2.4) - 0.055;
    return std::copysign(encoded, c);
}

// The result may lie outside 0...1 when the colour is outside the target gamut.
Triple convert(const Triple& encoded, const Matrix& matrix) {
    const Triple linear{decode(encoded[0]), decode(encoded[1]), decode(encoded[2])};
    Triple result{};
    for (size_t row = 0; row < 3; ++row) {
        const double value =
            matrix[row][0] * linear[0] + matrix[row][1] * linear[1] + matrix[row][2] * linear[2];
        result[row] = encode(value);
    }
    return result;
}

double clampUnit(double value) {
    return std::clamp(value, 0.0, 1.0);
}

// Accepts upper case only; setRawValue() upper-cases the text first.
int hexDigit(QChar c) {
    if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
    return -1;
}

/// The value of an optional "0X" and the hexadecimal digits that follow, up to the first other
/// character; 0 when there are none.
uint64_t scanHexadecimal(const QString& text) {
    qsizetype i = 0;
    // The prefix is skipped only when a hex digit follows it, so "0X1234" gives 0x1234.
    if (text.size() > 2 && text[0] == u'0' && text[1] == u'X' && hexDigit(text[2]) >= 0) i = 2;
    uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const int digit = hexDigit(text[i]);
        if (digit < 0) break;
        // Callers pass six characters, so at most 24 bits accumulate.
        value = value * 16 + static_cast<uint64_t>(digit);
    }
    return value;
}

} // namespace

VemoColor VemoColor::fromQColor(const QColor& color) {
    // Extended RGB keeps components that lie outside 0...1.
    const QColor rgb = color.toExtendedRgb();
    return VemoColor{ColorSpace::sRGB, rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF()}
        .inDisplayP3();
}

VemoColor VemoColor::inDisplayP3() const {
    const Triple p3 = displayP3Components();
    return displayP3(p3[0], p3[1], p3[2], values[3]);
}

std::optional<VemoColor> VemoColor::fromRawValue(const QString& text) {
    VemoColor color;
    if (!color.setRawValue(text)) return std::nullopt;
    return color;
}

bool VemoColor::setRawValue(const QString& text) {
    const QString digits = text.trimmed().toUpper();
    // Length is checked after trimming, so " 123abc\n" parses but "#123ABC" (seven characters)
    // does not.
    if (digits.size() != 6) return false;
    const uint64_t value = scanHexadecimal(digits);
    // Without a display gamut to ask, the digits are always taken as Display P3.
    *this = displayP3(static_cast<double>((value >> 16) & 0xFF) / 255.0,
                      static_cast<double>((value >> 8) & 0xFF) / 255.0,
                      static_cast<double>(value & 0xFF) / 255.0, 1.0);
    return true;
}

QString VemoColor::rawValue() const {
    const Triple p3 = displayP3Components();
    const auto byte = [](double c) {
        // Clamps, then rounds half away from zero: a component of 0.5 gives 127.5, which becomes
        // 128 (80).
        return static_cast<uint8_t>(std::round(clampUnit(c) * 255.0));
    };
    return QString::asprintf("%02X%02X%02X", byte(p3[0]), byte(p3[1]), byte(p3[2]));
}

std::array<double, 3> VemoColor::displayP3Components() const {
    const Triple rgb{values[0], values[1], values[2]};
    // P3 components are returned as stored; sRGB ones are converted.
    return space == ColorSpace::displayP3 ? rgb : convert(rgb, sRGBToDisplayP3);
}

std::array<double, 3> VemoColor::sRGBComponents() const {
    const Triple rgb{values[0], values[1], values[2]};
    return space == ColorSpace::sRGB ? rgb : convert(rgb, displayP3ToSRGB);
}

QColor VemoColor::toQColor() const {
    const Triple rgb = sRGBComponents();
    return QColor::fromRgbF(
        static_cast<float>(clampUnit(rgb[0])), static_cast<float>(clampUnit(rgb[1])),
        static_cast<float>(clampUnit(rgb[2])), static_cast<float>(clampUnit(values[3])));
}

double VemoColor::luminance() const {
    const Triple rgb = sRGBComponents();
    // The WCAG 2.0 formula, with its own threshold of the curve.
    const auto linear = [](double c) {
        c = clampUnit(c);
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(rgb[0]) + 0.7152 * linear(rgb[1]) + 0.0722 * linear(rgb[2]);
}

double VemoColor::contrastRatio(const VemoColor& other) const {
    const double a = luminance();
    const double b = other.luminance();
    // White against black gives (1 + 0.05) / (0 + 0.05) = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

double VemoColor::contrastRatioWithBlack() const {
    // Black has luminance 0, so the general formula reduces to this.
    return (luminance() + 0.05) / 0.05;
}

double VemoColor::contrastRatioWithWhite() const {
    // White has luminance 1, so the lighter term is 1.05.
    return 1.05 / (luminance() + 0.05);
}

VemoColor VemoColor::contrastingColor() const {
    return contrastRatioWithWhite() > contrastRatioWithBlack() ? white : black;
}

VemoColor VemoColor::mixColor(double opacity, const VemoColor& base) const {
    VemoColor mixed = *this;
    for (size_t i = 0; i < values.size(); ++i)
        mixed.values[i] = base.values[i] + (values[i] - base.values[i]) * opacity;
    return mixed;
}

} // namespace vemo
