/*
 * Checks the rectifier kernel, which blends each sample toward its magnitude by Rectify, adds the
 * DC Offset, and publishes its current settings for the editor to read. Each case runs a single
 * sample through a fresh kernel.
 */
#include "core/kernels/audio/RectifierModuleKernel.h"
#include "tests/core/kernels/audio/AudioKernelTestSupport.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

using P = RectifierModuleParameter;
using test::LaneRunner;
using test::setParameter;

struct RectifyCase {
    double rectify;
    double offset;
    double x;
    double expected;
};

TEST(RectifierTest, BlendsTowardTheMagnitudeAndAddsTheOffset) {
    // Every case fits (1 - r) * x + r * |x| + offset. For example, rectify 0.5 on -0.5 lands
    // halfway between -0.5 and 0.5, at 0, and rectify 1 with offset 0.1 gives 0.5 + 0.1 = 0.6.
    const RectifyCase cases[] = {
        {0.0, 0.0, -0.5, -0.5}, {1.0, 0.0, -0.5, 0.5}, {0.5, 0.0, -0.5, 0.0},
        {0.5, 0.0, 0.5, 0.5},   {1.0, 0.1, -0.5, 0.6}, {0.0, -1.0, 0.25, -0.75},
        {1.0, 1.0, -1.0, 2.0}, // nothing clamps the output
    };
    for (const RectifyCase& c : cases) {
        // A fresh kernel and lane per case keep settings from one case out of the next.
        RectifierModuleKernel rectifier;
        LaneRunner runner(ModuleLaneType::audio, 1, 48000.0);
        runner.add(rectifier);
        setParameter(rectifier, P::rectify, c.rectify);
        setParameter(rectifier, P::dcOffset, c.offset);
        const StereoFrame f = runner.run({c.x, c.x});
        EXPECT_NEAR(f.left, c.expected, 1e-12)
            << "rectify " << c.rectify << " offset " << c.offset << " x " << c.x;
        EXPECT_EQ(f.left, f.right);
    }
}

TEST(RectifierTest, RecordShowsTheCurrentVoicesSettings) {
    RectifierModuleKernel rectifier;
    LaneRunner runner(ModuleLaneType::audio, 1, 48000.0);
    runner.add(rectifier);
    auto pulled = [&] {
        return *static_cast<const RectifierModuleData*>(rectifier.pullMetadata(0));
    };
    // Before any run or publish, the pulled record already reads zero for both settings.
    EXPECT_EQ(pulled().rectify, 0.0);
    EXPECT_EQ(pulled().dcOffset, 0.0);
    setParameter(rectifier, P::rectify, 0.5);
    setParameter(rectifier, P::dcOffset, -0.5);
    // One processed sample and a publish bring the new settings into the pulled record.
    runner.run();
    rectifier.publishMetadata();
    EXPECT_NEAR(pulled().rectify, 0.5, 1e-12);
    EXPECT_NEAR(pulled().dcOffset, -0.5, 1e-12);
}

} // namespace
} // namespace vemo
