/*
 * Measures the EQ band kernel's frequency response for each filter type. Sine or settled-gain
 * probes on an EffectLane read the steady-state amplitude, which is compared in decibels. Other
 * tests cover transparency, stability, and bypass. configure sets all four shaping parameters
 * before any audio runs.
 */
#include "core/kernels/audio/EQBandModuleKernel.h"
#include "tests/core/kernels/audio/AudioEffectTesting.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vemo {
namespace {

using P = EQBandModuleParameter;
using Type = EQBandModuleParameterTypeItem;
using test::decibels;
using test::EffectLane;
using test::setValue;

// Q defaults to 1 because most cases don't depend on it.
void configure(EQBandModuleKernel& k, Type type, double frequency, double gain, double q = 1.0) {
    setValue(k, P::type, double(type));
    setValue(k, P::frequency, frequency);
    setValue(k, P::gain, gain);
    setValue(k, P::q, q);
}

struct ToneCase {
    Type type;
    double frequency;
    double gain;
    double q;
    double tone;
    double expectedDecibels;
    double tolerance;
};

// Tolerances are tight where the design fixes the gain exactly, and looser in the stopband or away
// from the centre.
TEST(EQBandTest, GainAtChosenFrequencies) {
    const ToneCase cases[] = {
        {Type::bell, 1000.0, 12.0, 1.0, 1000.0, 12.0, 0.01},
        {Type::bell, 1000.0, -30.0, 4.0, 1000.0, -30.0, 0.01},
        {Type::bell, 1000.0, 12.0, 1.0, 15000.0, 0.0, 0.1},
        {Type::lowCut, 1000.0, 0.0, 1.0, 1000.0, -3.0103, 0.01}, // Butterworth
        {Type::highCut, 1000.0, 0.0, 1.0, 1000.0, -3.0103, 0.01},
        {Type::lowCut, 1000.0, 0.0, 1.0, 100.0, -40.0, 0.1}, // 12 dB per octave
        {Type::bandPass, 2000.0, 0.0, 2.0, 2000.0, 0.0, 0.01},
        {Type::lowShelf, 1000.0, 30.0, 1.0, 1000.0, 15.0, 0.01}, // half way at the corner
        {Type::lowCut, 1000.0, 12.0, 1.0, 10000.0, 0.0, 0.05},   // Gain only moves bell and shelves
    };
    // Each case gets a new kernel so that filter memory from an earlier tone cannot leak into the
    // measurement.
    for (const ToneCase& c : cases) {
        EQBandModuleKernel k;
        EffectLane lane(k);
        configure(k, c.type, c.frequency, c.gain, c.q);
        EXPECT_NEAR(decibels(test::sineResponse(lane, c.tone).amplitude), c.expectedDecibels,
                    c.tolerance)
            << "type " << int(c.type) << " at " << c.frequency << " Hz, gain " << c.gain << ", Q "
            << c.q << ", tone " << c.tone;
    }
}

TEST(EQBandTest, NotchRemovesItsFrequency) {
    for (double f : {100.0, 1000.0, 12000.0}) {
        EQBandModuleKernel k;
        EffectLane lane(k);
        configure(k, Type::notch, f, 0.0);
        // A notch should leave far less than -80 dB at its centre, whether the centre is low,
        // middle, or near the top of the band.
        EXPECT_LT(decibels(test::sineResponse(lane, f, 1.0).amplitude), -80.0) << f;
    }
}

struct ShelfCase {
    Type type;
    double gain;
    double dcDecibels;
    double nyquistDecibels;
};

// Shelves are checked at their two extremes: a constant input (DC) and an alternating one
// (Nyquist).
TEST(EQBandTest, ShelvesReachTheirGains) {
    const ShelfCase cases[] = {
        {Type::lowShelf, -30.0, -30.0, 0.0},
        {Type::lowShelf, 12.0, 12.0, 0.0},
        {Type::highShelf, -30.0, 0.0, -30.0},
        {Type::highShelf, 18.0, 0.0, 18.0},
    };
    for (const ShelfCase& c : cases)
        for (bool nyquist : {false, true}) {
            EQBandModuleKernel k;
            EffectLane lane(k);
            configure(k, c.type, 1000.0, c.gain);
            // The absolute value is taken because a settled gain at Nyquist can come out negative
            // when the output alternates in opposite sign.
            EXPECT_NEAR(decibels(std::fabs(test::settledGain(lane, nyquist))),
                        nyquist ? c.nyquistDecibels : c.dcDecibels, 1e-6)
                << "type " << int(c.type) << " gain " << c.gain << (nyquist ? " Nyquist" : " DC");
        }
}

TEST(EQBandTest, BellWithoutGainIsTransparent) {
    EQBandModuleKernel k;
    EffectLane lane(k);
    // A bell with 0 dB gain must pass a varying signal within 1e-12, even at a narrow Q of 3.
    configure(k, Type::bell, 700.0, 0.0, 3.0);
    for (int n = 0; n < 5000; ++n) {
        const double x = std::sin(0.21 * n) * std::cos(0.002 * n);
        ASSERT_NEAR(lane.run(x).left, x, 1e-12) << n;
    }
}

TEST(EQBandTest, FrequenciesAboveNyquistStayStable) {
    // Types 0 to 6 are all run with a 19968 Hz centre at a 22050 Hz rate, well above its 11025 Hz
    // Nyquist. High gain and Q stress the coefficients.
    for (int type = 0; type <= 6; ++type) {
        EQBandModuleKernel k;
        EffectLane lane(k, 22050.0);
        configure(k, Type(type), 19968.0, 30.0, 40.0);
        double loudest = 0.0;
        for (int n = 0; n < 44100; ++n)
            loudest = std::max(loudest, std::fabs(lane.run(std::sin(0.3 * n)).left));
        EXPECT_TRUE(std::isfinite(loudest)) << type;
        // Finite output below 100 is taken as stable. A runaway filter would grow without bound
        // over 44100 samples.
        EXPECT_LT(loudest, 100.0) << type;
    }
}

TEST(EQBandTest, OffPassesTheSignal) {
    EQBandModuleKernel k;
    EffectLane lane(k);
    configure(k, Type::bell, 1000.0, 12.0);
    setValue(k, P::on, 0.0);
    for (int n = 0; n < 1000; ++n) {
        const double x = std::sin(0.3 * n);
        // The channels get opposite signals, so a bypass that mixed or swapped them would fail the
        // exact comparison.
        ASSERT_EQ(lane.run(x, -x), (StereoFrame{x, -x}));
    }
}

} // namespace
} // namespace vemo
