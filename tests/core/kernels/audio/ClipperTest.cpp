/*
 * Checks the clipper kernel on a one-voice audio lane at 48 kHz. A table of cases gives each curve
 * type and drive an input sample, and the expected left output; the right channel gets the negated
 * input and must return the negated output. Each case builds a fresh kernel and runner, so no
 * state carries over between rows. Further tests read the published record's type and threshold,
 * and check that the kernel passes audio through unchanged when switched off.
 */
#include "core/kernels/audio/ClipperModuleKernel.h"
#include "tests/core/kernels/audio/AudioKernelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vemo {
namespace {

using P = ClipperModuleParameter;
using test::LaneRunner;
using test::setParameter;

// One row of the curve table: `type` and `driveDecibels` are written to the type and drive
// parameters, `x` feeds the left channel (and `-x` the right), and `expected` is the left output
// to within 1e-9.
struct ClipCase {
    int type;
    double driveDecibels;
    double x;
    double expected;
};

TEST(ClipperTest, CurvesMapSamplesAsDesigned) {
    // At 24 dB of drive, 10^(-24/20) is about 0.0631, so an input of 0.0631 reaches 1.0 and 0.01
    // comes out as 0.01 / 0.0631, about 0.158. The drive is therefore applied as a gain before the
    // curve.
    const ClipCase cases[] = {
        {1, 0.0, 0.5, 0.5},     {1, 0.0, 2.0, 1.0},
        {1, 0.0, -3.0, -1.0},   {0, 0.0, 0.5, 0.6875},
        {0, 0.0, 1.0, 1.0},     {0, 0.0, 4.0, 1.0},
        {2, 0.0, 1.25, 0.75},   {2, 0.0, -1.25, -0.75},
        {2, 0.0, 2.0, 0.0},     {2, 0.0, 3.0, 1.0},
        {3, 0.0, 1.25, 0.25},   {3, 0.0, -1.25, -0.25},
        {1, 24.0, 0.0631, 1.0}, {1, 24.0, 0.01, 0.01 / std::pow(10.0, -24.0 / 20.0)},
        {2, 6.0, 0.0, 0.0},     {3, 6.0, 0.0, 0.0},
    };
    for (const ClipCase& c : cases) {
        ClipperModuleKernel clipper;
        LaneRunner runner(ModuleLaneType::audio, 1, 48000.0);
        runner.add(clipper);
        setParameter(clipper, P::type, c.type);
        setParameter(clipper, P::drive, c.driveDecibels);
        const StereoFrame f = runner.run({c.x, -c.x});
        EXPECT_NEAR(f.left, c.expected, 1e-9)
            << "type " << c.type << " drive " << c.driveDecibels << " x " << c.x;
        // Feeding `-x` on the right and expecting `-expected` checks every row for odd symmetry.
        EXPECT_NEAR(f.right, -c.expected, 1e-9) << "every curve is odd";
    }
}

TEST(ClipperTest, RecordShowsTypeAndTheCurrentVoicesThreshold) {
    ClipperModuleKernel clipper;
    LaneRunner runner(ModuleLaneType::audio, 1, 48000.0);
    runner.add(clipper);
    // Copies the record behind `pullMetadata(0)`, so each call reads whatever was last published.
    auto pulled = [&] { return *static_cast<const ClipperModuleData*>(clipper.pullMetadata(0)); };
    EXPECT_EQ(pulled().type, ClipperModuleParameterTypeItem::soft);
    EXPECT_EQ(pulled().threshold, 1.0);
    setParameter(clipper, P::type, 3);
    setParameter(clipper, P::drive, 20.0);
    // The new type and drive show in the record only after a sample has run and `publishMetadata`
    // has been called. The first two pulls, made before any run, show the defaults.
    runner.run();
    clipper.publishMetadata();
    EXPECT_EQ(pulled().type, ClipperModuleParameterTypeItem::wrap);
    // 20 dB of drive gives a threshold of 10^(-20/20) = 0.1.
    EXPECT_NEAR(pulled().threshold, 0.1, 1e-12);
}

TEST(ClipperTest, OffPassesTheSignal) {
    ClipperModuleKernel clipper;
    LaneRunner runner(ModuleLaneType::audio, 1, 48000.0);
    runner.add(clipper);
    setParameter(clipper, P::on, 0.0);
    // With the kernel off, even 3.0, far outside the unit range, comes out exactly as it went in.
    EXPECT_EQ(runner.run({3.0, -0.2}), (StereoFrame{3.0, -0.2}));
}

} // namespace
} // namespace vemo
