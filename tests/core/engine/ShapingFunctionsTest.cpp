/*
 * Checks the exported shaping curves (clippers, bit crusher, rectifier, Schlick curve and
 * distortion synthesis) against chosen values and a few of their properties. It also checks that
 * the oscillator's exported waveform reproduces the VA oscillator kernel's own waveform functions
 * bit for bit, and returns 0 for items outside its range.
 */
#include "core/engine/ShapingFunctions.h"

#include "core/kernels/audio/VAOscillatorModuleKernel.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Keeps the call's text next to its computed and expected values, so that a failing case names
// itself.
struct ShapeCase {
    std::string call;
    double result;
    double expected;
};

TEST(ShapingFunctionsTest, CurvesGiveTheirDefiningValues) {
    // The cases pin the edges. NaN gives -1 in SoftClip but 0 in Fold and Wrap. Fold reflects at
    // the limit (1.5 to 0.5, 2 to 0, 3 to 1). Wrap sends 1.25 to 0.25 and exactly 1 to 0. The
    // BitCrusher cases send halfway values upward (0.375 to 0.5, -0.375 to -0.25).
    const ShapeCase cases[] = {
        {"SoftClip(2, 1)", CClipperSoftClip(2, 1), 1},
        {"SoftClip(0.5, 1)", CClipperSoftClip(0.5, 1), 0.6875},
        {"SoftClip(NaN, 1)", CClipperSoftClip(nan, 1), -1},
        {"HardClip(-3, 2)", CClipperHardClip(-3, 2), -1},
        {"HardClip(2, 1)", CClipperHardClip(2, 1), 1},
        {"FoldClip(1.5, 1)", CClipperFoldClip(1.5, 1), 0.5},
        {"FoldClip(1.25, 1)", CClipperFoldClip(1.25, 1), 0.75},
        {"FoldClip(2, 1)", CClipperFoldClip(2, 1), 0},
        {"FoldClip(3, 1)", CClipperFoldClip(3, 1), 1},
        {"FoldClip(-0.5, 1)", CClipperFoldClip(-0.5, 1), -0.5},
        {"FoldClip(0, 1)", CClipperFoldClip(0, 1), 0},
        {"FoldClip(NaN, 1)", CClipperFoldClip(nan, 1), 0},
        {"WrapClip(1.25, 1)", CClipperWrapClip(1.25, 1), 0.25},
        {"WrapClip(-1.25, 1)", CClipperWrapClip(-1.25, 1), -0.25},
        {"WrapClip(1, 1)", CClipperWrapClip(1, 1), 0},
        {"WrapClip(NaN, 1)", CClipperWrapClip(nan, 1), 0},
        {"BitCrusher(0.26, 4)", CBitCrusher(0.26, 4), 0.25},
        {"BitCrusher(0.375, 4)", CBitCrusher(0.375, 4), 0.5},
        {"BitCrusher(-0.375, 4)", CBitCrusher(-0.375, 4), -0.25},
        {"Rectifier(-0.5, 0.5, 0)", CRectifier(-0.5, 0.5, 0), 0},
        {"Rectifier(-0.5, 1, 0.1)", CRectifier(-0.5, 1, 0.1), 0.6},
        {"Rectifier(0.3, 1, 0)", CRectifier(0.3, 1, 0), 0.3},
        {"Schlick(0.25, 3, 0.5)", CSchlickCurveFunction(0.25, 3, 0.5), 0.125},
        {"Schlick(0.5, 7, 0.5)", CSchlickCurveFunction(0.5, 7, 0.5), 0.5},
        {"Schlick(0.3, 1, 0.7)", CSchlickCurveFunction(0.3, 1, 0.7), 0.3},
        {"Schlick(0.9, 1, 0.2)", CSchlickCurveFunction(0.9, 1, 0.2), 0.9},
        {"Schlick(0, 4, 0.5)", CSchlickCurveFunction(0, 4, 0.5), 0},
        {"Schlick(1, 4, 0.5)", CSchlickCurveFunction(1, 4, 0.5), 1},
        {"DS(440, 0, 0, 1, 1)", CDistortionSynthesis(440, 0, 0, 1, 1), 0},
        {"DS(1, 0.25, 0, 1, 1)", CDistortionSynthesis(1, 0.25, 0, 1, 1), 1},
        {"DS(1, 0.75, 0, 1, 1)", CDistortionSynthesis(1, 0.75, 0, 1, 1), -1},
        {"DS(1, 0, 0, 1, 1)", CDistortionSynthesis(1, 0, 0, 1, 1), 0},
        {"DS(440, 0.25, 0, 0, 1)", CDistortionSynthesis(440, 0.25, 0, 0, 1), 1},
        {"DS(440, 0.25, 0, 1, 0.5)", CDistortionSynthesis(440, 0.25, 0, 1, 0.5), 0.5},
        // Shape 1 at phase 0: tilt 2 times a zero sine stays 0; at 0.25 the level halves.
        {"DS(440, 0.25, 1, 1, 1)", CDistortionSynthesis(440, 0.25, 1, 1, 1), 0.5},
    };
    // The 1e-12 tolerance allows rounding in the curve arithmetic while still telling every listed
    // value apart.
    for (const ShapeCase& c : cases) EXPECT_NEAR(c.result, c.expected, 1e-12) << c.call;
}

// Only finiteness is checked here. Below 1 Hz, at 0 Hz and at a negative frequency, the function
// must return neither NaN nor infinity.
TEST(ShapingFunctionsTest, DistortionSynthesisBelowOneHertzMirrorsTheDrive) {
    // Between 0 and 1 Hz the drive is negative; the tanh ratio equals that of -k.
    for (double p : {0.1, 0.2, 0.3, 0.6, 0.9})
        EXPECT_TRUE(std::isfinite(CDistortionSynthesis(0.5, p, 0.3, 1, 1))) << p;
    for (double f : {0.0, -10.0})
        EXPECT_TRUE(std::isfinite(CDistortionSynthesis(f, 0.3, 0.3, 1, 1))) << f;
}

TEST(ShapingFunctionsTest, FoldIsOddAndStaysWithinOne) {
    // Steps of 0.0625 are exact in binary, so x and -x carry no accumulated error, and oddness can
    // be checked with equality.
    for (double x = -5.0; x <= 5.0; x += 0.0625) {
        EXPECT_DOUBLE_EQ(CClipperFoldClip(-x, 1), -CClipperFoldClip(x, 1)) << x;
        // A limit of 0.7 checks that folding keeps the output within -1...1 even when the limit is
        // below one.
        EXPECT_LE(std::fabs(CClipperFoldClip(x, 0.7)), 1.0 + 1e-12) << x;
    }
}

TEST(ShapingFunctionsTest, VAOscillatorWaveformIsTheKernelsTableAndZeroOutsideIt) {
    // The editor draws through the exported function what the kernel plays through its table:
    // every item, bit for bit, including the sync cross-fades and the band-limited edges.
    using Kernel = vemo::VAOscillatorModuleKernel;
    // Items 0 to 13 must each have a kernel waveform function.
    for (int item = 0; item < 14; ++item) {
        const Kernel::WaveformFunction function = Kernel::waveformFunction(item);
        ASSERT_NE(function, nullptr) << item;
        for (double input : {0.0, 0.25, 0.5, 1.0, 1.5, 7.0})
            for (double increment : {0.0001, 0.01, 0.3})
                for (double phase = 0.0; phase < 1.0; phase += 1.0 / 64.0)
                    EXPECT_EQ(std::bit_cast<uint64_t>(
                                  CVAOscillatorWaveform(item, phase, increment, input)),
                              std::bit_cast<uint64_t>(function(phase, increment, input)))
                        << item << " at " << phase << ", " << increment << ", " << input;
    }
    // Items below 0 or from 14 up return 0.0 instead of reaching a table.
    for (int item : {-1, 14, 1000}) EXPECT_EQ(CVAOscillatorWaveform(item, 0.3, 0.01, 0.5), 0.0);
}

} // namespace
