/*
 * Checks the pitch kernels on a PitchLane, which plays notes and reports each voice's frequency.
 * It covers a fixed note or frequency, transposition by semitones and cents, ratios, and the
 * ranges and timing of pitch bend, plus how a Fixed Pitch placed later discards what came before.
 * A parameterised test switches each of the six kernels off and requires the played note's
 * frequency to pass through exactly. Frequencies follow 440 × 2^((note − 69)/12), so note 57 is
 * 220 and note 60 is 261.6255653005986.
 */
#include "core/kernels/modulation/GlideModuleKernel.h"
#include "core/kernels/modulation/PitchBendModuleKernel.h"
#include "core/kernels/modulation/StaticPitchKernels.h"
#include "core/kernels/modulation/VibratoModuleKernel.h"
#include "tests/support/LaneRunner.h"
#include "tests/support/ParameterValues.h"
#include "tests/support/PitchLane.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>

namespace vemo {
namespace {

using test::LaneRunner;
using test::noteOn;
using test::PitchLane;
using test::setValue;

constexpr double a3 = 220.0; // note 57

// The same 14-bit split as in a bend message: the low 7 bits, then the rest. For example, 16383
// gives 127 and 127.
MIDIMessage pitchBend(int value) {
    return {0xE0, static_cast<uint8_t>(value & 0x7F), static_cast<uint8_t>(value >> 7)};
}

// The default note 60 gives 261.63 on all four voices, whatever keys are held, and note 69 gives
// exactly 440. Mode 1 switches to the frequency parameter, here 1000 Hz, with no new note.
TEST(FixedPitchTest, EveryVoicePlaysTheFixedNoteWhateverIsPlayed) {
    FixedPitchModuleKernel fixed;
    PitchLane lane(4);
    lane.add(fixed);
    lane.play({noteOn(30), noteOn(69), noteOn(100), noteOn(127)});
    for (int v = 0; v < 4; ++v) EXPECT_NEAR(lane.pitch(v), 261.6255653005986, 1e-9) << v;

    setValue(fixed, FixedPitchModuleParameter::note, 69);
    lane.play({noteOn(12)});
    for (int v = 0; v < 4; ++v) EXPECT_EQ(lane.pitch(v), 440.0) << v;

    setValue(fixed, FixedPitchModuleParameter::mode, 1);
    setValue(fixed, FixedPitchModuleParameter::frequency, 1000.0);
    lane.play();
    for (int v = 0; v < 4; ++v) EXPECT_NEAR(lane.pitch(v), 1000.0, 1e-9) << v;
}

// The factor is 2^((semitones + cents/100)/12): -24 and -50 give 2^(-24.5/12), two octaves and a
// quarter tone down.
TEST(RelativePitchTest, TransposesBySemitonesAndCents) {
    struct Case {
        double semitones, cents, factor;
    };
    for (const Case c : {Case{12, 0, 2.0}, Case{-24, -50, std::exp2(-24.5 / 12.0)},
                         Case{0, 50, std::exp2(0.5 / 12.0)}, Case{7, 0, std::exp2(7.0 / 12.0)}}) {
        RelativePitchModuleKernel relative;
        PitchLane lane;
        lane.add(relative);
        setValue(relative, RelativePitchModuleParameter::semitones, c.semitones);
        setValue(relative, RelativePitchModuleParameter::cents, c.cents);
        lane.play({noteOn(57)});
        EXPECT_NEAR(lane.pitch(), a3 * c.factor, 1e-9) << c.semitones << " st " << c.cents << " ct";
    }
}

// +12 doubles 220 to 440 and 3/2 then gives 660, in either order, since both scale the frequency.
// A Fixed Pitch appended last yields its default 261.63. After publishMetadata the ratio's record
// must hold 3 and 2.
TEST(PitchRatioTest, RatiosAndTranspositionsCommuteAndAFixedPitchAfterDiscardsThem) {
    struct Chain {
        const char* what;
        bool ratioFirst;
        bool fixedAfter;
        double expected;
    };
    for (const Chain c :
         {Chain{"+12 then 3/2", false, false, 660.0}, Chain{"3/2 then +12", true, false, 660.0},
          Chain{"then Fixed Pitch", false, true, 261.6255653005986}}) {
        RelativePitchModuleKernel relative;
        PitchRatioModuleKernel ratio;
        FixedPitchModuleKernel fixed;
        setValue(relative, RelativePitchModuleParameter::semitones, 12);
        setValue(ratio, PitchRatioModuleParameter::numerator, 3);
        setValue(ratio, PitchRatioModuleParameter::denominator, 2);
        PitchLane lane;
        if (c.ratioFirst)
            lane.add(ratio).add(relative);
        else
            lane.add(relative).add(ratio);
        if (c.fixedAfter) lane.add(fixed);
        lane.play({noteOn(57)});
        EXPECT_NEAR(lane.pitch(), c.expected, 1e-9) << c.what;

        ratio.publishMetadata();
        const auto* record = static_cast<const PitchRatioModuleData*>(ratio.pullMetadata(0));
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->numerator, 3);
        EXPECT_EQ(record->denominator, 2);
    }
}

// Names a case and builds a fresh kernel for each run of the parameterised test.
struct PassCase {
    const char* what;
    std::function<std::unique_ptr<ModuleKernel>()> make;
};

// Lets GoogleTest show a case by its name in failure output.
void PrintTo(const PassCase& c, std::ostream* os) {
    *os << c.what;
}

class PitchKernelOffTest : public ::testing::TestWithParam<PassCase> {};

// Sets parameter 0 to 0, plus a setting that would move the pitch. Voices playing keys 57 and 69
// must then read exactly 220 and 440 for 100 samples, despite a full upward bend.
TEST_P(PitchKernelOffTest, LeavesThePitchUnchanged) {
    std::unique_ptr<ModuleKernel> k = GetParam().make();
    PitchLane lane(2);
    lane.add(*k);
    setValue(*k, 0, 0.0);
    // Settings that would move the pitch if the kernel were on.
    if (auto* fixed = dynamic_cast<FixedPitchModuleKernel*>(k.get()))
        setValue(*fixed, FixedPitchModuleParameter::note, 90);
    if (auto* relative = dynamic_cast<RelativePitchModuleKernel*>(k.get()))
        setValue(*relative, RelativePitchModuleParameter::semitones, 5);
    if (auto* ratio = dynamic_cast<PitchRatioModuleKernel*>(k.get()))
        setValue(*ratio, PitchRatioModuleParameter::numerator, 5);
    if (auto* vibrato = dynamic_cast<VibratoModuleKernel*>(k.get()))
        setValue(*vibrato, VibratoModuleParameter::depth, 12);
    lane.play({noteOn(57), pitchBend(16383)});
    lane.play({noteOn(69)});
    for (int n = 0; n < 100; ++n) {
        lane.play();
        ASSERT_EQ(lane.pitch(0), a3) << n;
        ASSERT_EQ(lane.pitch(1), 440.0) << n;
    }
}

// Returns a factory that makes a new kernel of type K on each call.
template <class K> std::function<std::unique_ptr<ModuleKernel>()> make() {
    return [] { return std::make_unique<K>(); };
}

INSTANTIATE_TEST_SUITE_P(EveryPitchKernel, PitchKernelOffTest,
                         ::testing::Values(PassCase{"Fixed Pitch", make<FixedPitchModuleKernel>()},
                                           PassCase{"Relative Pitch",
                                                    make<RelativePitchModuleKernel>()},
                                           PassCase{"Pitch Ratio", make<PitchRatioModuleKernel>()},
                                           PassCase{"Pitch Bend", make<PitchBendModuleKernel>()},
                                           PassCase{"Glide", make<GlideModuleKernel>()},
                                           PassCase{"Vibrato", make<VibratoModuleKernel>()}));

// semitones is the shift the case expects, and normalized is the bend position the display record
// should show.
struct BendCase {
    double upRange, downRange;
    int value; // 14-bit
    double semitones;
    double normalized;
};

TEST(PitchBendTest, BendsByTheRangeOfItsDirection) {
    // An up bend is (value − 8192)/8191 of the up range and a down bend is (value − 8192)/8192 of
    // the down range. 12288 gives 4096/8191 of 7 semitones, and 4096 gives -0.5 of 2, that is -1.
    // Every voice takes the same factor, held until the next message.
    for (const BendCase c : {BendCase{2, 1, 16383, 2.0, 1.0}, BendCase{1, 12, 0, -12.0, -1.0},
                             BendCase{2, 2, 8192, 0.0, 0.0},
                             BendCase{7, 2, 8192 + 4096, 7.0 * 4096 / 8191, 4096.0 / 8191},
                             BendCase{7, 2, 8192 - 4096, -1.0, -0.5}}) {
        PitchBendModuleKernel bend;
        PitchLane lane(2);
        lane.add(bend);
        setValue(bend, PitchBendModuleParameter::upRange, c.upRange);
        setValue(bend, PitchBendModuleParameter::downRange, c.downRange);
        lane.play({noteOn(57), noteOn(69), pitchBend(c.value)});
        const double factor = std::exp2(c.semitones / 12.0);
        EXPECT_NEAR(lane.pitch(0), a3 * factor, 1e-9) << "bend " << c.value;
        EXPECT_NEAR(lane.pitch(1), 440.0 * factor, 1e-9) << "every voice, bend " << c.value;
        lane.play();
        EXPECT_NEAR(lane.pitch(0), a3 * factor, 1e-9) << "the bend holds, " << c.value;

        bend.publishMetadata();
        const auto* record = static_cast<const PitchBendModuleData*>(bend.pullMetadata(0));
        ASSERT_NE(record, nullptr);
        EXPECT_NEAR(record->displayValue, c.semitones, 1e-12) << "bend " << c.value;
        EXPECT_NEAR(record->normalizedValue, c.normalized, 1e-12) << "bend " << c.value;
    }
}

TEST(PitchBendTest, TheLastMessageOfASampleWinsAndRangeChangesWaitForTheNext) {
    PitchBendModuleKernel bend;
    PitchLane lane;
    lane.add(bend);
    setValue(bend, PitchBendModuleParameter::upRange, 12);
    // Two bends in one sample leave the later one in force, a full upward bend of 12 semitones,
    // one octave.
    lane.play({noteOn(57), pitchBend(0), pitchBend(16383)});
    EXPECT_NEAR(lane.pitch(), 2.0 * a3, 1e-9);

    // Raising the range to 24 does not rescale the bend already in force. Only the next message
    // takes the new range, giving two octaves.
    setValue(bend, PitchBendModuleParameter::upRange, 24);
    lane.play();
    EXPECT_NEAR(lane.pitch(), 2.0 * a3, 1e-9) << "the bend in force keeps its range";
    lane.play({pitchBend(16383)});
    EXPECT_NEAR(lane.pitch(), 4.0 * a3, 1e-9);

    // Off, the bend is not followed; back on, the old bend is in force until the next message.
    setValue(bend, PitchBendModuleParameter::on, 0);
    // The centred bend sent while off is not stored, so the full bend from before returns once the
    // kernel is back on.
    lane.play({pitchBend(8192)});
    EXPECT_EQ(lane.pitch(), a3);
    setValue(bend, PitchBendModuleParameter::on, 1);
    lane.play();
    EXPECT_NEAR(lane.pitch(), 4.0 * a3, 1e-9);
}

TEST(PitchBendTest, AFixedPitchAfterTheBendDiscardsItAndOneBeforeItIsBent) {
    // A full downward bend with a 12-semitone down range. A Fixed Pitch after the bend replaces
    // everything with 440, while one before it is bent down an octave to 220.
    for (const bool bendFirst : {true, false}) {
        PitchBendModuleKernel bend;
        FixedPitchModuleKernel fixed;
        setValue(bend, PitchBendModuleParameter::downRange, 12);
        setValue(fixed, FixedPitchModuleParameter::note, 69);
        PitchLane lane;
        if (bendFirst)
            lane.add(bend).add(fixed);
        else
            lane.add(fixed).add(bend);
        lane.play({noteOn(60), pitchBend(0)});
        EXPECT_EQ(lane.pitch(), bendFirst ? 440.0 : 220.0);
    }
}

} // namespace
} // namespace vemo
