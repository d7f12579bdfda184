/*
 * Checks the distortion kernel's waveshaping curves, its output and mix stages, per-voice drive
 * under modulation, the metadata record it publishes, and its off switch. Each test builds a fresh
 * kernel inside a LaneRunner, sets parameters, then runs single frames or blocks and compares
 * against values worked out by hand. Type 0's expected values follow a tanh curve normalised so
 * that input 1 maps to 1. Type 1's follow a sine curve.
 */
#include "core/kernels/audio/DistortionModuleKernel.h"
#include "tests/core/kernels/audio/AudioKernelTestSupport.h"
#include "tests/support/ProbeKernels.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vemo {
namespace {

using P = DistortionModuleParameter;
using test::LaneRunner;
using test::setParameter;

// One single-frame expectation: curve type, drive in decibels, asymmetry, the input sample fed to
// both channels, and the expected left output.
struct ShapeCase {
    int type;
    double driveDecibels;
    double asymmetry;
    double x;
    double expected;
};

TEST(DistortionTest, CurvesMapSamplesAsDesigned) {
    const double saturatedHalf = std::tanh(0.5) / std::tanh(1.0); // 0.60678
    const ShapeCase cases[] = {
        {0, 0.0, 0.0, 0.5, saturatedHalf},
        {0, 0.0, 0.0, -0.5, -saturatedHalf},
        {0, 0.0, 0.0, 1.0, 1.0},
        {0, 30.0, 0.0, 1.0, 1.0}, // full scale stays full scale whatever the drive
        {0, 0.0, 0.5, -1.0, -0.5},
        {0, 0.0, 0.5, 1.0, 1.0},
        {0, 0.0, 1.0, -1.0, -0.0001}, // the floor keeps the negative drive finite
        {1, 0.0, 0.0, 1.0, 1.0},
        {1, 0.0, 0.0, 0.5, std::sqrt(0.5)},
        {1, 20.0, 0.0, 0.1, 1.0},
        {1, 0.0, 0.5, -0.5, -0.5},
        {0, 12.0, 0.3, 0.0, 0.0},
        {1, 12.0, 0.3, 0.0, 0.0},
    };
    // Every case gets its own kernel and runner, so no filter or parameter state carries over from
    // an earlier case.
    for (const ShapeCase& c : cases) {
        DistortionModuleKernel distortion;
        LaneRunner runner(ModuleLaneType::audio, 1, 48000.0);
        runner.add(distortion);
        setParameter(distortion, P::type, c.type);
        setParameter(distortion, P::drive, c.driveDecibels);
        setParameter(distortion, P::asymmetry, c.asymmetry);
        const StereoFrame f = runner.run({c.x, c.x});
        EXPECT_NEAR(f.left, c.expected, 1e-5) << "type " << c.type << " drive " << c.driveDecibels
                                              << " asymmetry " << c.asymmetry << " x " << c.x;
        // The same sample goes into both channels, so the two outputs must match exactly.
        EXPECT_EQ(f.left, f.right);
    }
}

TEST(DistortionTest, OutputAndMixScaleTheShapedSignal) {
    DistortionModuleKernel distortion;
    LaneRunner runner(ModuleLaneType::audio, 1, 48000.0);
    runner.add(distortion);
    setParameter(distortion, P::output, 24.0);
    const double shaped = std::tanh(0.5) / std::tanh(1.0);
    // 24 dB of output gain is a factor of 10^(24/20), about 15.85, applied after shaping.
    EXPECT_NEAR(runner.run({0.5, 0.5}).left, shaped * std::pow(10.0, 24.0 / 20.0), 1e-9);
    setParameter(distortion, P::mix, 0.0);
    EXPECT_EQ(runner.run({0.5, -0.3}), (StereoFrame{0.5, -0.3}));
    // At mix 0.5 with 0 dB output, the result is the average of dry and shaped: 0.5 * (0.5 +
    // 0.60678), about 0.5534.
    setParameter(distortion, P::mix, 0.5);
    setParameter(distortion, P::output, 0.0);
    EXPECT_NEAR(runner.run({0.5, 0.5}).left, 0.5 * (0.5 + shaped), 1e-9);
}

TEST(DistortionTest, VoicesCarryTheirOwnDrive) {
    // A modulator pushes Drive up by 0.4 (20 dB) on voice 1 only; Type stays shared.
    test::ProbeModulatorKernel modulator;
    // Voice 0 gets no modulation and voice 1 gets the full modulator level, so only voice 1's
    // drive moves.
    modulator.level = {0.0, 1.0};
    test::VoiceSourceKernel source;
    source.audio = true;
    source.left = {0.1, 0.1};
    source.right = {0.1, 0.1};
    DistortionModuleKernel distortion;
    LaneRunner runner(ModuleLaneType::instrument, 2, 48000.0);
    runner.add(modulator).add(source).add(distortion);
    modulator.setModulationTarget(0, &distortion.parameters[static_cast<std::size_t>(P::drive)]);
    setParameter(modulator, test::ProbeModulatorKernel::count + 0, 0.4); // slot 0 amount
    setParameter(distortion, P::type, 1);
    runner.run();
    runner.run();
    const LaneVoiceState& voices = runner.lane.voiceState;
    // Both voices feed 0.1, so voice 0 gives sin(0.05 pi) and voice 1, with five times the drive,
    // gives sin(0.5 pi) = 1.
    EXPECT_NEAR(voices.left[0], std::sin(M_PI * 0.05), 1e-9) << "0 dB: sin(pi x / 2)";
    EXPECT_NEAR(voices.left[1], 1.0, 1e-9) << "20 dB: sin(pi 5 x)";
}

TEST(DistortionTest, RecordShowsTheCurrentVoicesCurve) {
    DistortionModuleKernel distortion;
    LaneRunner runner(ModuleLaneType::audio, 1, 48000.0);
    runner.add(distortion);
    auto pulled = [&] {
        return *static_cast<const DistortionModuleData*>(distortion.pullMetadata(0));
    };
    // Before any run, the record holds the defaults: type 0 and a positive multiplier of 1 /
    // tanh(1).
    const DistortionModuleData initial = pulled();
    EXPECT_EQ(initial.typeIndex, 0);
    EXPECT_NEAR(initial.positiveMultiplier, 1.0 / std::tanh(1.0), 1e-12);

    setParameter(distortion, P::type, 1);
    setParameter(distortion, P::drive, 20.0);
    setParameter(distortion, P::asymmetry, 0.5);
    runner.run();
    // The record is pulled only after it is published, so this call is what makes the new settings
    // visible.
    distortion.publishMetadata();
    const DistortionModuleData d = pulled();
    EXPECT_EQ(d.typeIndex, 1);
    EXPECT_NEAR(d.positiveDrive, 5.0, 1e-9);
    // With asymmetry 0.5, the negative side's drive doubles from 5 to 10, and its multiplier
    // halves to 0.5.
    EXPECT_NEAR(d.negativeDrive, 10.0, 1e-9);
    EXPECT_EQ(d.positiveMultiplier, 1.0);
    EXPECT_NEAR(d.negativeMultiplier, 0.5, 1e-12);
}

TEST(DistortionTest, OffPassesTheSignal) {
    DistortionModuleKernel distortion;
    LaneRunner runner(ModuleLaneType::audio, 1, 48000.0);
    runner.add(distortion);
    setParameter(distortion, P::on, 0.0);
    // The large drive would clearly change the samples, so exact equality shows that Off bypasses
    // the shaping.
    setParameter(distortion, P::drive, 40.0);
    EXPECT_EQ(runner.run({0.3, -0.9}), (StereoFrame{0.3, -0.9}));
}

} // namespace
} // namespace vemo
