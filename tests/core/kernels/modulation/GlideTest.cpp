/*
 * Tests a glide kernel that slides a voice's pitch towards each new note in a PitchLane, alone or
 * alongside a vibrato kernel. GlideBench pairs a one-voice lane with one glide. samplesToReach
 * steps the lane one sample at a time, asserting that the pitch moves only towards the target and
 * never past it, and reports how many samples the arrival took. Cases cover the default 0.3 s
 * glide under legato and retrig triggering, Rate mode at one octave per Interval, exact arrival,
 * an Interval of 0, glides across voices, and the order of glide and vibrato.
 */
#include "core/kernels/modulation/GlideModuleKernel.h"
#include "core/kernels/modulation/VibratoModuleKernel.h"
#include "tests/support/ParameterValues.h"
#include "tests/support/PitchLane.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vemo {
namespace {

using P = GlideModuleParameter;
using test::noteOff;
using test::noteOn;
using test::PitchLane;
using test::setValue;

// Sample rate every lane here runs at; timing expectations are rate × seconds.
constexpr double rate = 48000.0;

// Equal temperament with note 69 at 440 Hz; for example note 60 gives 440 × 2^(-9/12) ≈ 261.63 Hz.
double pitchOf(int note) {
    return 440.0 * std::exp2((note - 69) / 12.0);
}

/// A Glide alone in a one-voice (mono) lane.
class GlideBench {
public:
    GlideBench() { lane.add(glide); }
    /// Samples until the pitch sits exactly on `hertz`, checking it moves only towards it and
    /// never passes it; -1 when it has not arrived after `limit` samples.
    int samplesToReach(double hertz, int limit = 5 * 48000) {
        double previous = lane.pitch();
        const bool upwards = hertz > previous;
        for (int n = 1; n <= limit; ++n) {
            lane.play();
            const double p = lane.pitch();
            EXPECT_TRUE(upwards ? p >= previous && p <= hertz : p <= previous && p >= hertz)
                << "sample " << n << ": " << p;
            // Arrival needs exact equality, so a glide that only approaches the target
            // asymptotically never counts and returns -1 at the limit.
            if (p == hertz) return n;
            previous = p;
        }
        return -1;
    }

    PitchLane lane;
    GlideModuleKernel glide;
};

TEST(GlideTest, LegatoGlidesOnlyBetweenOverlappingNotes) {
    GlideBench bench;
    bench.lane.play({noteOn(60)});
    // The very first note lands on its pitch at once.
    EXPECT_EQ(bench.lane.pitch(), pitchOf(60)) << "the first note after reset never glides";
    for (int n = 0; n < 100; ++n) bench.lane.play();

    bench.lane.play({noteOn(62)}); // while 60 is held
    const double first = bench.lane.pitch();
    EXPECT_GT(first, pitchOf(60));
    EXPECT_LT(first, pitchOf(60) * 1.0001);
    // 0.3 s is 14400 samples, counting the note-on sample and allowing 2 samples either way.
    EXPECT_NEAR(1 + bench.samplesToReach(pitchOf(62)), 0.3 * rate, 2.0) << "Interval 0.3 s";

    bench.lane.play({noteOff(60), noteOff(62)});
    for (int n = 0; n < 100; ++n) bench.lane.play();
    bench.lane.play({noteOn(64)});
    EXPECT_EQ(bench.lane.pitch(), pitchOf(64)) << "a note after silence does not glide";
}

TEST(GlideTest, RetrigGlidesEveryNote) {
    GlideBench bench;
    // With retrig, the new note glides from 62 even though note 62 was released 100 samples
    // earlier.
    setValue(bench.glide, P::trigger, static_cast<double>(GlideModuleParameterTriggerItem::retrig));
    bench.lane.play({noteOn(62)});
    bench.lane.play({noteOff(62)});
    for (int n = 0; n < 100; ++n) bench.lane.play();
    bench.lane.play({noteOn(64)});
    EXPECT_GT(bench.lane.pitch(), pitchOf(62));
    EXPECT_LT(bench.lane.pitch(), pitchOf(62) * 1.0001);
    EXPECT_NEAR(1 + bench.samplesToReach(pitchOf(64)), 0.3 * rate, 2.0);
}

TEST(GlideTest, RateModeMovesAnOctavePerInterval) {
    struct Case {
        int from, to;
        double seconds;
    };
    // Rate mode at an Interval of 1 s per octave. Two octaves, 48 to 72 or back, take 2 s (96000
    // samples). One semitone, 60 to 61, takes 1/12 s (4000 samples).
    for (const Case c : {Case{48, 72, 2.0}, Case{72, 48, 2.0}, Case{60, 61, 1.0 / 12.0}}) {
        GlideBench bench;
        setValue(bench.glide, P::mode, static_cast<double>(GlideModuleParameterModeItem::rate));
        setValue(bench.glide, P::interval, 1.0);
        bench.lane.play({noteOn(static_cast<uint8_t>(c.from))});
        bench.lane.play({noteOn(static_cast<uint8_t>(c.to))});
        EXPECT_NEAR(1 + bench.samplesToReach(pitchOf(c.to)), c.seconds * rate, 2.0)
            << c.from << " to " << c.to;
    }
}

TEST(GlideTest, DownwardGlideStopsExactlyOnTheTarget) {
    GlideBench bench;
    bench.lane.play({noteOn(67)});
    bench.lane.play({noteOn(55)});
    EXPECT_GT(bench.samplesToReach(pitchOf(55)), 0);
    // After arrival the pitch stays exactly on the target for 100 more samples.
    for (int n = 0; n < 100; ++n) {
        bench.lane.play();
        ASSERT_EQ(bench.lane.pitch(), pitchOf(55));
    }
}

TEST(GlideTest, IntervalZeroJumpsAndGlidesOnFromThere) {
    GlideBench bench;
    bench.lane.play({noteOn(60)});
    setValue(bench.glide, P::interval, 0.0);
    bench.lane.play({noteOn(72)});
    // An Interval of 0 reaches the target within the note-on sample.
    EXPECT_EQ(bench.lane.pitch(), pitchOf(72));
    setValue(bench.glide, P::interval, 0.3);
    bench.lane.play({noteOn(74)});
    // The next glide starts from the 72 pitch that the jump reached, moving less than 0.01 % on
    // its first sample.
    EXPECT_GT(bench.lane.pitch(), pitchOf(72)) << "glides from the jumped-to pitch";
    EXPECT_LT(bench.lane.pitch(), pitchOf(72) * 1.0001);
}

TEST(GlideTest, NewNotesOnOtherVoicesGlideFromTheLatestPitch) {
    PitchLane lane(2);
    GlideModuleKernel glide;
    lane.add(glide);
    lane.play({noteOn(60)});
    // Note 60 still holds voice 0, so note 67 takes voice 1 and starts its glide from note 60's
    // pitch.
    lane.play({noteOn(67)}); // voice 1, while 60 holds voice 0
    EXPECT_EQ(lane.pitch(0), pitchOf(60)) << "voice 0 is not gliding";
    EXPECT_GT(lane.pitch(1), pitchOf(60));
    EXPECT_LT(lane.pitch(1), pitchOf(61));
}

TEST(GlideTest, AVibratoBeforeTheGlideIsSilencedOnlyWhileGliding) {
    for (const bool vibratoFirst : {false, true}) {
        PitchLane lane;
        GlideModuleKernel glide;
        VibratoModuleKernel vibrato;
        // A depth of 4 gives a swing of ±4 semitones, so the peak-to-trough ratio is 2^(8/12). At
        // 5 Hz this moves faster than a one-octave glide over 0.3 s, so a vibrato that is heard
        // makes the rising pitch dip.
        setValue(vibrato, VibratoModuleParameter::depth, 4.0); // swings faster than the glide
        setValue(vibrato, VibratoModuleParameter::rate, 5.0);
        if (vibratoFirst)
            lane.add(vibrato).add(glide);
        else
            lane.add(glide).add(vibrato);
        lane.play({noteOn(60)});
        lane.play({noteOn(72)});
        // Mid-glide: only the vibrato after the glide wobbles the rising pitch.
        bool fell = false;
        double previous = lane.pitch();
        for (int n = 0; n < 9600; ++n) {
            lane.play();
            // Records whether the pitch ever drops over the first 0.2 s of the upward glide.
            fell |= lane.pitch() < previous;
            previous = lane.pitch();
        }
        EXPECT_EQ(fell, !vibratoFirst) << (vibratoFirst ? "vibrato first" : "glide first");
        // After the glide the vibrato is heard either way.
        for (int n = 0; n < 48000; ++n) lane.play();
        double low = 1e9, high = 0.0;
        // 9600 samples is 0.2 s, one full 5 Hz vibrato cycle, so both extremes are seen.
        for (int n = 0; n < 9600; ++n) {
            lane.play();
            low = std::fmin(low, lane.pitch());
            high = std::fmax(high, lane.pitch());
        }
        EXPECT_NEAR(high / low, std::exp2(8.0 / 12.0), 1e-4);
    }
}

} // namespace
} // namespace vemo
