/*
 * Checks the DS oscillator kernel on instrument lanes. Notes are started with `noteOn`, or pitches
 * are forced through `VoiceSourceKernel` to test degenerate values. The tests check the published
 * harmonics and shape values, a shape-0 waveform that peaks at Level, and a near-pure sine at
 * `minHarmonics`. They also check finite, bounded output at pitches such as 0, 1, negative, NaN
 * and infinity, a continuous waveform through 1 Hz, and that the phase freezes while the kernel is
 * off.
 */
#include "core/kernels/audio/DSOscillatorModuleKernel.h"
#include "tests/core/kernels/audio/AudioKernelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vemo {
namespace {

using P = DSOscillatorModuleParameter;
using test::LaneRunner;
using test::setParameter;

DSOscillatorModuleData pulled(DSOscillatorModuleKernel& osc) {
    return *static_cast<const DSOscillatorModuleData*>(osc.pullMetadata(0));
}

TEST(DSOscillatorTest, RecordShowsTheInternalHarmonicsValue) {
    DSOscillatorModuleKernel osc;
    LaneRunner runner(ModuleLaneType::instrument, 1, 44100.0);
    runner.add(osc);
    runner.run();
    osc.publishMetadata();
    // At harmonics 1.0 the same form gives (10 - 1) / 9 = 1, which the second check expects.
    EXPECT_NEAR(pulled(osc).harmonicsInternal, 0.2403, 1e-4) << "(10^0.5 - 1) / 9";
    EXPECT_NEAR(pulled(osc).shape, 0.5, 1e-12);
    setParameter(osc, P::harmonics, 1.0);
    runner.run();
    osc.publishMetadata();
    EXPECT_NEAR(pulled(osc).harmonicsInternal, 1.0, 1e-15);
}

TEST(DSOscillatorTest, ShapeZeroPeaksAtLevelAQuarterCycleAfterTheNoteStarts) {
    DSOscillatorModuleKernel osc;
    LaneRunner runner(ModuleLaneType::instrument, 1, 48000.0);
    runner.add(osc);
    setParameter(osc, P::shape, 0.0);
    setParameter(osc, P::level, 0.8);
    // 880 Hz: a cycle of 54.5 samples; the peak, exactly Level, sits at x = 0.25.
    const StereoFrame first = runner.run({}, {test::noteOn(81)}); // 880 Hz
    // Compared exactly, since the note-on sample is taken at phase 0.
    EXPECT_EQ(first.left, 0.0) << "phase 0: the sine is 0";
    double peak = 0.0;
    for (const StereoFrame& f : runner.run(200)) peak = std::fmax(peak, f.left);
    EXPECT_NEAR(peak, 0.8, 1e-3);
}

TEST(DSOscillatorTest, FewHarmonicsGiveANearlyPureSine) {
    DSOscillatorModuleKernel osc;
    LaneRunner runner(ModuleLaneType::instrument, 1, 48000.0);
    runner.add(osc);
    setParameter(osc, P::shape, 0.0);
    setParameter(osc, P::level, 1.0);
    setParameter(osc, P::harmonics, DSOscillatorModuleKernel::minHarmonics);
    runner.run({}, {test::noteOn(69)});
    // The loop starts at 1 because sample 0 is the note-on frame. Sample i must match sin(2 pi *
    // 440 * i / 48000) within 1e-3.
    for (int i = 1; i < 200; ++i) {
        const double y = runner.run().left;
        ASSERT_NEAR(y, std::sin(2.0 * M_PI * 440.0 * i / 48000.0), 1e-3) << i;
    }
}

TEST(DSOscillatorTest, PitchesWhereTheDriveBreaksDownStayFinite) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The pitch list covers exactly 1 Hz, signed zeros, a negative value, a sub-hertz value, a
    // subnormal, NaN, both infinities and 1e9 Hz, far above the Nyquist frequency. Each pitch is
    // applied to both voices.
    for (double pitch : {1.0, 0.0, -0.0, -3.0, 0.5, 1e-320, nan, inf, -inf, 1e9}) {
        test::VoiceSourceKernel source;
        source.pitch = true;
        source.pitches.fill(pitch);
        DSOscillatorModuleKernel osc;
        LaneRunner runner(ModuleLaneType::instrument, 2, 48000.0);
        runner.add(source).add(osc);
        setParameter(osc, P::level, 1.0);
        runner.run({}, {test::noteOn(60)});
        for (int i = 0; i < 2000; ++i) {
            const StereoFrame f = runner.run();
            ASSERT_TRUE(std::isfinite(f.left) && std::isfinite(f.right))
                << "pitch " << pitch << " sample " << i;
            // With Level at 1, the output has to stay within 2 * 1.5 = 3.
            ASSERT_LE(std::fabs(f.left), 2.0 * 1.5) << "pitch " << pitch;
        }
    }
}

TEST(DSOscillatorTest, OneHertzSitsBetweenItsNeighbours) {
    // At exactly 1 Hz the drive is infinite: the waveform is the limit its neighbours approach.
    auto sampleAt = [](double pitch) {
        test::VoiceSourceKernel source;
        source.pitch = true;
        source.pitches.fill(pitch);
        DSOscillatorModuleKernel osc;
        LaneRunner runner(ModuleLaneType::instrument, 1, 48000.0);
        runner.add(source).add(osc);
        runner.run({}, {test::noteOn(60)});
        // 4800 samples at 48 kHz is 0.1 s, a tenth of a cycle at 1 Hz.
        return runner.run(4800).back().left; // a tenth of a cycle in
    };
    const double at = sampleAt(1.0);
    // The neighbours' phases differ by 1e-5 cycles after 4800 samples; the shape itself agrees.
    EXPECT_NEAR(at, sampleAt(1.0001), 1e-4);
    EXPECT_NEAR(at, sampleAt(0.9999), 1e-4);
}

TEST(DSOscillatorTest, OffPassesTheSignalAndFreezesThePhase) {
    DSOscillatorModuleKernel osc;
    LaneRunner runner(ModuleLaneType::instrument, 1, 48000.0);
    runner.add(osc);
    runner.run({}, {test::noteOn(69)});
    runner.run(10);
    setParameter(osc, P::on, 0.0);
    // Off gives exact silence on this instrument lane.
    EXPECT_EQ(runner.run(), (StereoFrame{0.0, 0.0}));
    setParameter(osc, P::on, 1.0);
    const double resumed = runner.run().left;
    DSOscillatorModuleKernel reference;
    LaneRunner again(ModuleLaneType::instrument, 1, 48000.0);
    again.add(reference);
    again.run({}, {test::noteOn(69)});
    // Both lanes have processed twelve samples here: the note-on plus 11 in the reference, and the
    // note-on, 10 and the one after resume in the paused lane. The off frame is not counted, so
    // the outputs must be bit-identical.
    EXPECT_EQ(again.run(11).back().left, resumed) << "the pause left the phase where it was";
}

} // namespace
} // namespace vemo
