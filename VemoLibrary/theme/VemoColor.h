#pragma once

#include <QColor>
#include <QString>

#include <array>
#include <optional>

namespace vemo {

/// The colour of the whole user interface. Its value is four components (red, green, blue,
/// alpha) tagged with the colour space they are in: Display P3 for every colour the system makes
/// (parsed texts, named colours, mixes of those), sRGB only for a colour taken from a drawing
/// colour as it stands. Hexadecimal texts are always the Display P3 digits; sRGB is for drawing
/// only (toQColor()).
class VemoColor {
public:
    enum class ColorSpace { displayP3, sRGB };

    /// White.
    constexpr VemoColor() = default;
    constexpr VemoColor(ColorSpace space, double red, double green, double blue, double alpha = 1.0)
        : space(space), values{red, green, blue, alpha} {}

    static constexpr VemoColor displayP3(double red, double green, double blue,
                                         double alpha = 1.0) {
        return {ColorSpace::displayP3, red, green, blue, alpha};
    }
    /// A drawing colour (sRGB) as the Display P3 colour that looks the same.
    static VemoColor fromQColor(const QColor& color);

    /// Six hexadecimal digits of Display P3 red, green and blue, blanks and line breaks around
    /// them ignored, any case; none for a text of any other length. Six characters that are not
    /// all digits read like a hexadecimal scanner: an optional "0X", then the digits up to the
    /// first other character ("GGGGGG" is black, "0X1234" is 00 12 34).
    static std::optional<VemoColor> fromRawValue(const QString& text);
    /// Six upper-case hexadecimal digits of the Display P3 red, green and blue, each clamped to
    /// 0...1 and rounded half away from zero.
    QString rawValue() const;
    /// Parses the text into this colour; a text that does not parse leaves it as it was.
    /// Returns whether it parsed.
    bool setRawValue(const QString& text);

    ColorSpace colorSpace() const { return space; }
    /// Red, green, blue and alpha as stored, in colorSpace().
    const std::array<double, 4>& components() const { return values; }
    double alpha() const { return values[3]; }
    /// Red, green and blue in Display P3 (not clamped).
    std::array<double, 3> displayP3Components() const;
    /// Red, green and blue in sRGB (not clamped: a P3 colour outside sRGB lies outside 0...1).
    std::array<double, 3> sRGBComponents() const;
    /// The same colour in Display P3.
    VemoColor inDisplayP3() const;
    /// The colour to draw with: sRGB, clamped to what sRGB can show, with this alpha.
    QColor toQColor() const;

    /// Relative luminance (WCAG 2.0) of the sRGB components clamped to 0...1: 0 to 1.
    double luminance() const;
    /// (lighter + 0.05) / (darker + 0.05) of the two luminances: 1 to 21.
    double contrastRatio(const VemoColor& other) const;
    double contrastRatioWithBlack() const;
    double contrastRatioWithWhite() const;
    /// White when it contrasts more with this colour than black does, else black (also at a
    /// tie, near luminance 0.1791).
    VemoColor contrastingColor() const;
    /// This colour laid with that opacity over the base: each stored component, alpha included,
    /// base + (top − base) × opacity, in this colour's space; neither colour is converted first
    /// and the opacity is not clamped.
    VemoColor mixColor(double opacity, const VemoColor& base) const;

    static const VemoColor clear;
    static const VemoColor black;
    static const VemoColor white;
    static const VemoColor red;

    friend bool operator==(const VemoColor&, const VemoColor&) = default;

private:
    ColorSpace space = ColorSpace::displayP3;
    std::array<double, 4> values{1.0, 1.0, 1.0, 1.0};
};

inline constexpr VemoColor VemoColor::clear = VemoColor::displayP3(0, 0, 0, 0);
inline constexpr VemoColor VemoColor::black = VemoColor::displayP3(0, 0, 0, 1);
inline constexpr VemoColor VemoColor::white = VemoColor::displayP3(1, 1, 1, 1);
inline constexpr VemoColor VemoColor::red = VemoColor::displayP3(1, 0, 0, 1);

} // namespace vemo
