/*
 * Checks the all-pass kernel in a one-module effect lane, with sineResponse measuring the
 * amplitude and phase a test tone leaves with. For both types and a spread of frequencies and Q
 * values, every tone must keep unit amplitude. At the set frequency, type 0 must shift by −90
 * degrees and type 1 by 180. The published metadata must show a Q of 1/√2 and a tangent of
 * tan(π·1000/48000) at the defaults. The filter must stay stable when its frequency lies above
 * Nyquist, and switched off it must pass both channels exactly.
 */
#include "core/kernels/audio/AllPassModuleKernel.h"
#include "tests/core/kernels/audio/AudioEffectTesting.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vemo {
namespace {

using P = AllPassModuleParameter;
using test::EffectLane;
using test::setValue;
using test::sineResponse;

// One filter setting, applied to a fresh kernel before each test tone.
struct Setting {
    int type;
    double frequency;
    double q;
};

TEST(AllPassTest, EveryFrequencyKeepsItsAmplitude) {
    // Includes extreme values (Q 0.025 and 40, frequency 60 and 8000 Hz). Each of the five
    // settings meets four tones, so 20 kernels are built.
    const Setting settings[] = {
        {0, 1000.0, 1.0}, {0, 60.0, 1.0}, {1, 1000.0, 1.0}, {1, 300.0, 0.025}, {1, 8000.0, 40.0}};
    for (const Setting& s : settings)
        for (double f : {100.0, 1000.0, 5000.0, 15000.0}) {
            AllPassModuleKernel k;
            EffectLane lane(k);
            setValue(k, P::type, s.type);
            setValue(k, P::frequency, s.frequency);
            setValue(k, P::q, s.q);
            // High Q rings for a long time: let it settle.
            EXPECT_NEAR(sineResponse(lane, f, s.q > 10 ? 2.0 : 0.5).amplitude, 1.0, 1e-3)
                << "type " << s.type << " at " << s.frequency << " Hz, Q " << s.q << ", tone " << f;
        }
}

TEST(AllPassTest, AtItsFrequencyOnePoleShiftsNinetyDegreesAndTwoPolesOneEighty) {
    for (int type : {0, 1}) {
        AllPassModuleKernel k;
        EffectLane lane(k);
        setValue(k, P::type, type);
        setValue(k, P::frequency, 1000.0);
        const test::Tone tone = sineResponse(lane, 1000.0);
        // Converts the measured phase from radians to degrees. For type 1 only the magnitude is
        // checked, since +180 and −180 degrees are the same shift.
        const double degrees = tone.phase * 180.0 / pi;
        if (type == 0)
            EXPECT_NEAR(degrees, -90.0, 0.01);
        else
            EXPECT_NEAR(std::fabs(degrees), 180.0, 0.01);
        EXPECT_NEAR(tone.amplitude, 1.0, 1e-6) << type;
    }
}

// The tangent is expected to be tan(π × 1000 / 48000) without any parameter being set. The
// displayed Q must come out exactly as 0.7071067811865476 (1/√2). One sample is run before
// publishMetadata, so the kernel has processed before its metadata is read.
TEST(AllPassTest, DisplayedQOneIsAButterworthQ) {
    AllPassModuleKernel k;
    EffectLane lane(k);
    lane.run(0.0);
    k.publishMetadata();
    const auto* data = static_cast<const AllPassModuleData*>(k.pullMetadata(0));
    EXPECT_EQ(data->q, 0.7071067811865476);
    EXPECT_NEAR(data->tangent, std::tan(pi * 1000.0 / 48000.0), 1e-12);
}

TEST(AllPassTest, FrequenciesAboveNyquistStayStable) {
    // At 22.05 kHz the top of the Frequency range lies above Nyquist.
    for (int type : {0, 1}) {
        AllPassModuleKernel k;
        EffectLane lane(k, 22050.0);
        setValue(k, P::type, type);
        setValue(k, P::frequency, 19968.0);
        // At 22050 Hz, Nyquist is 11025 Hz, well below the 19968 Hz setting. A 1000 Hz tone must
        // still leave at unit amplitude within 1e-3.
        EXPECT_NEAR(sineResponse(lane, 1000.0).amplitude, 1.0, 1e-3) << type;
    }
}

TEST(AllPassTest, OffPassesTheSignal) {
    AllPassModuleKernel k;
    EffectLane lane(k);
    setValue(k, P::on, 0.0);
    for (int n = 0; n < 1000; ++n) {
        const double x = std::sin(0.3 * n);
        // Opposite values in the two channels make a swapped or mixed channel fail the exact
        // comparison.
        ASSERT_EQ(lane.run(x, -x), (StereoFrame{x, -x}));
    }
}

} // namespace
} // namespace vemo
