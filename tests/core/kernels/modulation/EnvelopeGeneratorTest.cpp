/*
 * Tests a segmented envelope generator kernel. Segment 1 moves to Level 1 over Time 1, segment 2
 * moves to Level 2 over Time 2, and a note-off releases towards Level 3 over Time 3. Mode decides
 * whether the envelope sustains, ends, or loops after segment 2. The Envelope bench wraps one
 * kernel in its own lane: play sends note events, hold records n samples of a voice's output, and
 * out reads the latest value. firstIndexOf locates the sample where a series first equals a level
 * exactly, so segment boundaries can be timed. Cases cover default timing, modes, biased output,
 * legato, retriggering, per-voice envelopes, the on switch, and attacks that cannot meet Level 1.
 */
#include "core/kernels/modulation/EnvelopeGeneratorModuleKernel.h"
#include "tests/core/kernels/modulation/ModulatorTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace vemo {
namespace {

using P = EnvelopeGeneratorModuleParameter;
using test::LaneRunner;
using test::noteOff;
using test::noteOn;
using test::play;
using test::record;
using test::setUI;
using test::setValue;

// Linear scan starting at from. It returns values.size() when the target never appears, so a level
// that is missed shows up as an index past the end. Comparison is exact, so the kernel must land
// precisely on the level.
std::size_t firstIndexOf(const std::vector<double>& values, double target, std::size_t from = 0) {
    for (std::size_t i = from; i < values.size(); ++i)
        if (values[i] == target) return i;
    return values.size();
}

/// An envelope in a lane of its own at 48000 Hz.
struct Envelope {
    // Defaults to a one-voice audio lane, the setup most tests here use.
    explicit Envelope(ModuleLaneType type = ModuleLaneType::audio, int voices = 1)
        : lane(type, voices) {}
    // Adds the kernel to the lane. Every test sets its parameters on kernel before calling this.
    Envelope& add() {
        lane.add(kernel);
        return *this;
    }
    // Runs the lane n times with no note events and returns the given voice's output for each
    // sample.
    std::vector<double> hold(std::size_t n, int voice = 0) {
        return record(lane, kernel, n, voice);
    }
    double out(int voice = 0) const { return kernel.output[static_cast<std::size_t>(voice)]; }

    EnvelopeGeneratorModuleKernel kernel;
    LaneRunner lane;
};

TEST(EnvelopeGeneratorTest, DefaultsAttackDecayHoldAndReleaseToIdle) {
    for (const ModuleLaneType type : {ModuleLaneType::audio, ModuleLaneType::instrument}) {
        SCOPED_TRACE(static_cast<int>(type));
        Envelope env(type);
        env.add();
        play(env.lane, {noteOn(60)});
        // held starts with the value from the note-on sample itself, so index 0 is the first
        // sample of segment 1.
        std::vector<double> held{env.out()};
        const auto rest = env.hold(60000);
        held.insert(held.end(), rest.begin(), rest.end());

        EXPECT_EQ(held[0], 0.0) << "the first sample of a segment repeats its start";
        // The default Time 1 of 1 ms is 48 samples at 48000 Hz, so Level 1 (1.0) is expected at
        // about index 48.
        const std::size_t peak = firstIndexOf(held, 1.0);
        EXPECT_NEAR(double(peak), 48.0, 1.0) << "Time 1 = 1 ms at 48000 Hz";
        EXPECT_TRUE(std::is_sorted(held.begin(), held.begin() + peak + 1));
        const std::size_t sustain = firstIndexOf(held, 0.5, peak);
        EXPECT_NEAR(double(sustain - peak), 24000.0, 2.0) << "Time 2 = 0.5 s";
        // The reverse range runs from held[sustain] back to held[peak] inclusive, so this checks
        // that segment 2 never rises on its way from 1.0 down to 0.5.
        EXPECT_TRUE(
            std::is_sorted(held.rbegin() + (held.size() - sustain - 1), held.rend() - peak));
        EXPECT_TRUE(std::all_of(held.begin() + sustain, held.end(), [](double v) {
            return v == 0.5;
        })) << "Sustain holds Level 2 until the note-off";

        play(env.lane, {noteOff(60)});
        // released begins with the note-off sample's value, which the next check requires to be
        // the sustain level, so the release starts without a jump.
        std::vector<double> released{env.out()};
        const auto tail = env.hold(49000);
        released.insert(released.end(), tail.begin(), tail.end());
        EXPECT_EQ(released[0], 0.5);
        const std::size_t silent = firstIndexOf(released, 0.0);
        EXPECT_NEAR(double(silent), 48000.0, 2.0) << "Time 3 = 1 s";
        EXPECT_TRUE(env.kernel.isIdle(0));
        EXPECT_EQ(released.back(), 0.0);
    }
}

// An afterLongHold below zero skips the final-value check. Loop uses this because its value at
// sample 4000 depends on where in the loop it stops.
struct ModeCase {
    const char* name;
    int32_t mode;
    double afterLongHold; ///< value while the note is still held, long after the attack
    bool idleWhileHeld;
    int peaksWhileHeld; ///< times the envelope reaches Level 1 in 4000 samples (a loop lasts about
                        ///< 1440)
};

TEST(EnvelopeGeneratorTest, ModesDecideWhatFollowsSegmentTwo) {
    const ModeCase cases[] = {
        {"Sustain", EnvelopeGeneratorModuleKernel::sustain, 0.5, false, 1},
        {"Trigger", EnvelopeGeneratorModuleKernel::trigger, 0.0, true, 1},
        {"Loop", EnvelopeGeneratorModuleKernel::loop, -1.0, false, 3},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Envelope env;
        setUI(env.kernel, P::mode, c.mode);
        // All three times are 0.01 s, or 480 samples each. In Loop the cycle is segments 1, 2 and
        // 3, about 1440 samples, so 4000 samples give peaks near 480, 1920 and 3360. Trigger runs
        // the same three segments once and is idle at 0 by about sample 1440.
        for (P time : {P::time1, P::time2, P::time3}) setValue(env.kernel, time, 0.01);
        env.add();
        play(env.lane, {noteOn(60)});
        const auto held = env.hold(4000);
        int peaks = 0;
        for (std::size_t i = 1; i < held.size(); ++i)
            if (held[i] == 1.0 && held[i - 1] != 1.0) ++peaks;
        EXPECT_EQ(peaks, c.peaksWhileHeld);
        if (c.afterLongHold >= 0.0) {
            EXPECT_EQ(held.back(), c.afterLongHold);
        }
        EXPECT_EQ(env.kernel.isIdle(0), c.idleWhileHeld);

        // The note-off releases whatever runs; in Trigger mode there is nothing left to end.
        play(env.lane, {noteOff(60)});
        const auto after = env.hold(1000);
        EXPECT_EQ(after.back(), 0.0);
        EXPECT_TRUE(env.kernel.isIdle(0));
        // Every sample after the note-off stays at or below the last held value, whatever segment
        // the note-off interrupted.
        for (double v : after) ASSERT_LE(v, held.back() + 1e-12) << "a release only falls";
    }
}

TEST(EnvelopeGeneratorTest, BiasedRestsAtLevelThreeMinusLevelTwoAndSustainsAtZero) {
    Envelope env;
    setUI(env.kernel, P::biased, 1);
    env.add();
    env.hold(10);
    // Before any note the voice is idle at Level 3 (0). Biased subtracts Level 2 (0.5), giving
    // -0.5.
    EXPECT_EQ(env.out(), -0.5);
    play(env.lane, {noteOn(60)});
    env.hold(30000);
    // After 30000 samples the default envelope sustains at Level 2, and subtracting Level 2 gives
    // 0.
    EXPECT_EQ(env.out(), 0.0);
}

TEST(EnvelopeGeneratorTest, AnIdleVoiceSendsLevelThree) {
    Envelope env;
    setUI(env.kernel, P::level3, 0.25);
    env.add();
    env.hold(5);
    // Only five samples have run and no note has been played, so the output is the idle level.
    EXPECT_DOUBLE_EQ(env.out(), 0.25);
}

TEST(EnvelopeGeneratorTest, LegatoKeepsOverlappingNotesFromRestarting) {
    struct Case {
        ModuleLaneType type;
        bool legato;
        bool restarts;
    } const cases[] = {
        {ModuleLaneType::instrument, true, false},
        {ModuleLaneType::instrument, false, true},
        {ModuleLaneType::audio, true, false},
        {ModuleLaneType::audio, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lane " << int(c.type) << " legato " << c.legato);
        Envelope env(c.type);
        setUI(env.kernel, P::legato, c.legato ? 1 : 0);
        env.add();
        play(env.lane, {noteOn(60)});
        // 30000 samples is past the 48-sample attack plus the 24000-sample decay, so the envelope
        // sits at the 0.5 sustain.
        env.hold(30000);
        ASSERT_EQ(env.out(), 0.5);
        play(env.lane, {noteOn(64)});
        env.hold(20);
        // A restart climbs back towards 1.0, so 20 samples into the new attack the output is above
        // 0.5. Under legato it stays at the sustain level.
        EXPECT_EQ(env.out() > 0.5, c.restarts);

        // After every note is released, the next note starts the envelope again.
        play(env.lane, {noteOff(60), noteOff(64)});
        // 60000 samples is more than the 48000-sample Time 3, so the release has finished before
        // note 67 arrives.
        env.hold(60000);
        play(env.lane, {noteOn(67)});
        env.hold(20);
        // 20 of the 48 attack samples are enough to pass 0.2 once the envelope restarts from idle.
        EXPECT_GT(env.out(), 0.2);
    }
}

TEST(EnvelopeGeneratorTest, ReleaseAndRetriggerStartFromThePresentValue) {
    Envelope env;
    setValue(env.kernel, P::time1, 0.1); // 4800 samples
    env.add();
    play(env.lane, {noteOn(60)});
    // 1000 of the 4800 attack samples leave the value partway between 0 and 1, which the next two
    // assertions confirm.
    env.hold(1000);
    const double reached = env.out();
    ASSERT_GT(reached, 0.1);
    ASSERT_LT(reached, 0.9);

    // A note-off in segment 1 falls from the value reached towards Level 3.
    play(env.lane, {noteOff(60)});
    // The note-off sample still reports the value reached, so the release begins without a jump.
    EXPECT_EQ(env.out(), reached);
    env.hold(5000);
    const double falling = env.out();
    EXPECT_LT(falling, reached);
    EXPECT_GT(falling, 0.0);

    // A retrigger in the release climbs from there and reaches Level 1 before a full Time 1.
    play(env.lane, {noteOn(60)});
    EXPECT_EQ(env.out(), falling);
    const auto attack = env.hold(4800);
    // Starting from a value above 0, the attack reaches 1.0 before 4700 samples, short of the full
    // 4800-sample Time 1.
    EXPECT_LT(firstIndexOf(attack, 1.0), 4700u);
}

TEST(EnvelopeGeneratorTest, AllLevelsEqualPassesSegmentsOneAndTwoInTwoSamples) {
    Envelope env;
    for (P level : {P::level1, P::level2, P::level3}) setUI(env.kernel, level, 0.4);
    env.add();
    play(env.lane, {noteOn(60)});
    // The note-on sample plus one more sample are enough, because segments 1 and 2 have no
    // distance to cover when every level is 0.4.
    play(env.lane, {});
    EXPECT_DOUBLE_EQ(env.out(), 0.4);
    EXPECT_FALSE(env.kernel.isIdle(0));
    env.hold(100);
    EXPECT_DOUBLE_EQ(env.out(), 0.4);
    EXPECT_FALSE(env.kernel.isIdle(0)) << "it sustains the common level";
}

TEST(EnvelopeGeneratorTest, EachVoiceOfAnInstrumentLaneHasItsOwnEnvelope) {
    Envelope env(ModuleLaneType::instrument, 4);
    env.add();
    play(env.lane, {noteOn(60)});
    env.hold(30000);
    play(env.lane, {noteOn(64)});
    // Note 64 takes voice 1, 10 samples into its attack. Voice 2 has no note and stays at the
    // default Level 3 of 0.
    env.hold(10);
    EXPECT_EQ(env.out(0), 0.5);
    EXPECT_GT(env.out(1), 0.0);
    EXPECT_LT(env.out(1), 1.0);
    EXPECT_EQ(env.out(2), 0.0);
    play(env.lane, {noteOff(60)});
    env.hold(100);
    EXPECT_LT(env.out(0), 0.5);
    // Voice 1 is about 110 samples into a 24000-sample decay from 1.0, so it is still above 0.5
    // while voice 0 releases.
    EXPECT_GT(env.out(1), 0.5);
}

TEST(EnvelopeGeneratorTest, OffSendsZeroAndMissesNotes) {
    Envelope env;
    setUI(env.kernel, P::level3, 0.25);
    env.add();
    setUI(env.kernel, P::on, 0);
    play(env.lane, {noteOn(60)});
    env.hold(100);
    EXPECT_EQ(env.out(), 0.0);
    setUI(env.kernel, P::on, 1);
    env.hold(100);
    // The note-on was sent while off, so turning back on finds the voice idle at Level 3 rather
    // than in an attack.
    EXPECT_DOUBLE_EQ(env.out(), 0.25) << "the note that arrived while off was missed";
}

// An attack that starts beyond Level 1 moves away from it and would never end (without bound
// for a negative slope); one whose Level 1 rises out of reach mid-attack would stall. Each must
// end and go on into segment 2.
TEST(EnvelopeGeneratorTest, AnAttackThatCannotMeetLevelOneStillEnds) {
    struct Case {
        const char* name;
        double slope1;
        double time1;
        double level1;
        double level3;
    } const cases[] = {
        {"rising, positive slope", 0.3, 0.01, 0.6, 0.0},
        {"rising, negative slope", -1.0, 0.01, 0.6, 0.0},
        {"falling, negative slope", -1.0, 0.01, 0.4, 1.0},
        {"flat attack of time 0, negative slope", -1.0, 0.0, 0.3, 0.3},
        {"flat attack of time 0, positive slope", 1.0, 0.0, 0.3, 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Envelope env;
        // Maps a slope from -1..1 onto the 0..1 UI range; for example -1 becomes 0 and 0.3 becomes
        // 0.65.
        setUI(env.kernel, P::slope1, 0.5 * c.slope1 + 0.5);
        setValue(env.kernel, P::time1, c.time1);
        setValue(env.kernel, P::time2, 0.01);
        setUI(env.kernel, P::level1, c.level1);
        // Level 2 is set on the far side of Level 1 from the start, so the later retrigger starts
        // its attack from beyond Level 1.
        setUI(env.kernel, P::level2, c.level3 > 0.5 ? 0.0 : 1.0); // beyond Level 1
        setUI(env.kernel, P::level3, c.level3);
        env.add();
        play(env.lane, {noteOn(60)});
        env.hold(2000);
        const double sustain = env.out();
        // Retrigger from the sustain level, which lies beyond Level 1.
        play(env.lane, {noteOff(60)});
        // The note-off and note-on are one sample apart, so the release has barely moved and the
        // new attack starts from about the sustain value.
        play(env.lane, {noteOn(60)});
        const auto attack = env.hold(2000);
        for (double v : attack) {
            ASSERT_TRUE(std::isfinite(v));
            ASSERT_GE(v, 0.0);
            ASSERT_LE(v, 1.0);
        }
        // 2000 samples are enough for the two 480-sample segments to finish and settle back on
        // Level 2.
        EXPECT_EQ(attack.back(), sustain) << "the attack ended and segment 2 reached Level 2";
    }
}

TEST(EnvelopeGeneratorTest, LevelOneRaisedOutOfReachMidAttackDoesNotStall) {
    Envelope env;
    // A UI value of 1.0 is slope +1, the steepest curve.
    setUI(env.kernel, P::slope1, 1.0); // steepest curve: its asymptote lies just past Level 1
    setValue(env.kernel, P::time1, 0.01);
    setUI(env.kernel, P::level1, 0.5);
    setUI(env.kernel, P::level2, 0.8);
    env.add();
    play(env.lane, {noteOn(60)});
    env.hold(10);
    // Level 1 is raised to 1.0 ten samples into the 480-sample attack. The kernel must still end
    // segment 1 and go on to Level 2 at 0.8.
    setUI(env.kernel, P::level1, 1.0);
    const auto rest = env.hold(30000);
    EXPECT_EQ(rest.back(), 0.8) << "segment 1 ended on time and segment 2 reached Level 2";
}

TEST(EnvelopeGeneratorTest, ASlopeThatChangesSignMidSegmentGoesOnFromThePresentValue) {
    struct Case {
        double from, to, time1;
    } const cases[] = {{-1.0, 1.0, 0.1}, {1.0, -1.0, 0.1}, {-1.0, 1.0, 0.0}, {1.0, -0.5, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "Slope 1 " << c.from << " to " << c.to << ", Time 1 " << c.time1);
        Envelope env;
        setUI(env.kernel, P::slope1, 0.5 * c.from + 0.5);
        setValue(env.kernel, P::time1, c.time1);
        env.add();
        play(env.lane, {noteOn(60)});
        // For Time 1 of 0.1 s (4800 samples), the slope flips 1000 samples in. For Time 1 of 0, it
        // flips after a single sample.
        env.hold(c.time1 > 0.0 ? 1000 : 1);
        const double reached = env.out();
        setUI(env.kernel, P::slope1, 0.5 * c.to + 0.5);
        const auto attack = env.hold(6000);
        // The first sample after the slope change may not drop below the value already reached.
        EXPECT_GE(attack.front(), reached);
        const std::size_t peak = firstIndexOf(attack, 1.0);
        ASSERT_LT(peak, attack.size()) << "the attack still ends";
        EXPECT_TRUE(std::is_sorted(attack.begin(), attack.begin() + peak + 1));
        if (c.time1 > 0.0) {
            // No jump to Level 1: the curve goes on (its steepest step is 10 / 4800).
            EXPECT_GT(peak, 10u);
            EXPECT_LE(attack.front() - reached, 0.01);
            for (std::size_t i = 1; i <= peak; ++i) ASSERT_LE(attack[i] - attack[i - 1], 0.01);
        }
    }
}

} // namespace
} // namespace vemo
