// The Compressor editor's logic: the transfer curve of the pad, the pad's relative drag and
// reset, and the gain reduction meter's reading, peak text and reset.

#include "VemoLibrary/editors/audio/CompressorGainReduction.h"
#include "VemoLibrary/editors/audio/CompressorModuleViewModel.h"
#include "VemoLibrary/editors/audio/CompressorPadModel.h"
#include "VemoLibrary/editors/audio/CompressorTransfer.h"
#include "VemoLibrary/grid/ModuleGrid.h"
#include "VemoLibrary/model/VemoModule.h"
#include "tests/controls/ControlsTestSupport.h"
#include "tests/grid/TestUnit.h"

#include <cmath>

namespace vemo::test {
namespace {

// fromNormalized(threshold, ratio, knee, makeUp) maps each normalized value into its dB range. The
// cases give threshold −50 + 50t (0.5 → −25), knee 36k (0.5 → 18), and make-up 72(m − 0.5) (0.5 →
// 0). The slope is 1 − 1/ratio, with ratio 50^r: r = 0 is ratio 1, r = 0.5 is √50, and r = 1 gives
// the limiter's slope of 1.
TEST(CompressorTransferTest, MapsTheNormalizedValuesThroughThePadsRanges) {
    const CompressorTransfer mid = CompressorTransfer::fromNormalized(0.5, 0.0, 0.5, 0.5);
    EXPECT_DOUBLE_EQ(mid.threshold, -25.0);
    EXPECT_DOUBLE_EQ(mid.slope, 0.0); // ratio 1: no reduction
    EXPECT_DOUBLE_EQ(mid.knee, 18.0);
    EXPECT_DOUBLE_EQ(mid.makeUp, 0.0);
    EXPECT_DOUBLE_EQ(CompressorTransfer::fromNormalized(0, 1.0, 0, 0).slope, 1.0);
    EXPECT_NEAR(CompressorTransfer::fromNormalized(0, 0.5, 0, 0).slope, 1.0 - 1.0 / std::sqrt(50.0),
                1e-5);
}

TEST(CompressorTransferTest, DrawsTheKneeTheLimiterAndTheDiagonal) {
    // Threshold −20 dB, make-up +6 dB.
    const double t = 0.6, m = 42.0 / 72.0;
    const CompressorTransfer limiter = CompressorTransfer::fromNormalized(t, 1.0, 0.0, m);
    // A slope of 1 flattens every input above the threshold to −20 + 6 = −14 dB. Below the
    // threshold, −30 is only lifted by the make-up, to −24.
    for (double x : {-19.0, -10.0, 0.0}) EXPECT_NEAR(limiter.output(x), -14.0, 1e-5) << x;
    EXPECT_NEAR(limiter.output(-30.0), -24.0, 1e-5);

    // Just below the limiter the ratio is 50: 1 dB out per 50 dB in above the knee.
    const CompressorTransfer steep =
        CompressorTransfer::fromNormalized(t, std::nextafter(1.0, 0.0), 0.0, m);
    // Ratio 50 means a slope of 1 − 1/50, so 10 dB more input gives 0.2 dB more output.
    EXPECT_NEAR(steep.output(0.0) - steep.output(-10.0), 10.0 / 50.0, 1e-4);

    // Knee 0: a sharp corner at the threshold, finite everywhere.
    const CompressorTransfer sharp = CompressorTransfer::fromNormalized(t, 0.5, 0.0, 0.5);
    for (double x = -50.0; x <= 0.0; x += 0.5) EXPECT_TRUE(std::isfinite(sharp.output(x))) << x;
    // The diagonal and the compressed part meet at the threshold, so −20 in gives −20 out.
    EXPECT_DOUBLE_EQ(sharp.output(-20.0), -20.0);

    // With a knee the curve leaves the diagonal half a knee below the threshold, smoothly.
    const CompressorTransfer soft = CompressorTransfer::fromNormalized(t, 1.0, 10.0 / 36.0, 0.5);
    EXPECT_NEAR(soft.output(-25.0), -25.0, 1e-5);
    EXPECT_NEAR(soft.output(-15.0), -20.0, 1e-5);
    // Halfway through the knee, the quadratic drop is slope × (x − T + K/2)² / (2K) = 1 × 5² / 20
    // = 1.25 dB below the diagonal.
    EXPECT_NEAR(soft.output(-20.0), -20.0 - 5.0 * 5.0 / 20.0, 1e-5);

    // Threshold 0, make-up 0 and knee 0: the diagonal.
    const CompressorTransfer diagonal = CompressorTransfer::fromNormalized(1.0, 0.7, 0.0, 0.5);
    for (double x : {-50.0, -25.0, -1.0, 0.0}) EXPECT_NEAR(diagonal.output(x), x, 1e-5) << x;
}

// Binds four controls to normalized parameters and sets threshold and ratio to 0.5. The pad is 156
// points, runs on a manual clock, and counts taps with an interval of 400 and a slop of 5.
class CompressorPadModelTest : public ::testing::Test {
protected:
    CompressorPadModelTest() {
        threshold.setParameter(thresholdParameter);
        ratio.setParameter(ratioParameter);
        knee.setParameter(kneeParameter);
        makeUp.setParameter(makeUpParameter);
        thresholdParameter->setValue(0.5f);
        ratioParameter->setValue(0.5f);
        // The queued calls must run before the pad is wired, so the controls hold 0.5 instead of
        // the parameters' defaults.
        runQueuedCalls();
        pad.setThreshold(&threshold);
        pad.setRatio(&ratio);
        pad.setKnee(&knee);
        pad.setMakeUp(&makeUp);
        pad.setSize(156);
        pad.setClock(clock.clock());
        pad.tapCounter().setInterval(400);
        pad.tapCounter().setSlop(5);
    }

    std::shared_ptr<AUParameter> thresholdParameter =
        makeNumericParameter(ParameterUnit::decimal, 0.0f, 1.0f, 0.8f, 1, "Threshold");
    std::shared_ptr<AUParameter> ratioParameter =
        makeNumericParameter(ParameterUnit::decimal, 0.0f, 1.0f, 0.1f, 2, "Ratio");
    std::shared_ptr<AUParameter> kneeParameter =
        makeNumericParameter(ParameterUnit::decimal, 0.0f, 1.0f, 0.0f, 3, "Knee");
    std::shared_ptr<AUParameter> makeUpParameter =
        makeNumericParameter(ParameterUnit::decimal, 0.0f, 1.0f, 0.5f, 4, "Make Up");
    AUParameterViewModel threshold, ratio, knee, makeUp;
    CompressorPadModel pad;
    ManualClock clock;
};

// Values move by drag distance over pad size. Moving 39 / 156 = 0.25 to the right lifts threshold
// from 0.5 to 0.75, and moving 78 / 156 = 0.5 upward lifts ratio from 0.5 to 1.0.
TEST_F(CompressorPadModelTest, DragsThresholdAcrossAndRatioUpRelativelyAndClamped) {
    WriteRecorder thresholdWrites(thresholdParameter);
    WriteRecorder ratioWrites(ratioParameter);
    pad.press(150, 150); // anywhere: the drag is relative to its start
    EXPECT_TRUE(pad.isDragging());
    pad.move(150 + 39, 150 - 78);
    EXPECT_DOUBLE_EQ(threshold.value(), 0.75);
    EXPECT_DOUBLE_EQ(ratio.value(), 1.0);
    // A drag far past the pad's edges clamps both values to 0.
    pad.move(-400, 600);
    EXPECT_EQ(threshold.value(), 0.0);
    EXPECT_EQ(ratio.value(), 0.0);
    pad.release(-400, 600);
    EXPECT_FALSE(pad.isDragging());
    // Each gesture opens with a touch at the starting value and closes with a release at the last
    // value.
    EXPECT_EQ(thresholdWrites.writes.front(), touch(0.5f));
    EXPECT_EQ(thresholdWrites.writes.back(), release(0.0f));
    EXPECT_EQ(ratioWrites.writes.front(), touch(0.5f));
    EXPECT_EQ(ratioWrites.writes.back(), release(0.0f));
}

// Two taps 100 apart fall inside the interval of 400, so they count as a double tap. That restores
// threshold and ratio to their parameter defaults, 0.8 and 0.1, while make-up keeps 0.9.
TEST_F(CompressorPadModelTest, ADoubleTapResetsThresholdAndRatioOnly) {
    makeUpParameter->setValue(0.9f);
    runQueuedCalls();
    WriteRecorder thresholdWrites(thresholdParameter);
    for (int i = 0; i < 2; ++i) {
        pad.press(20, 20);
        pad.release(20, 20);
        clock.advance(100);
    }
    runQueuedCalls();
    EXPECT_FLOAT_EQ(threshold.value(), 0.8f);
    EXPECT_FLOAT_EQ(ratio.value(), 0.1f);
    EXPECT_FLOAT_EQ(makeUp.value(), 0.9f);
    // Each tap was a drag of no movement; the reset itself is a plain write.
    EXPECT_EQ(thresholdWrites.writes.back(), value(0.8f));
}

// A pixel count of 78 for the 156-point pad gives 79 points over inputs from −50 to 0 dB. The
// middle point, index 39, falls at −25 dB.
TEST_F(CompressorPadModelTest, SamplesTheCurveEveryTwoPointsInDecibels) {
    auto* curve = pad.transferCurve();
    curve->setPixelCount(156 / 2.0);
    ASSERT_EQ(curve->points().size(), 79u);
    curve->update();
    // Threshold −25 dB, ratio √50, no knee, no make-up: the diagonal up to the threshold.
    EXPECT_NEAR(curve->points().front().y, -50.0, 1e-4);
    EXPECT_NEAR(curve->points()[39].y, -25.0, 1e-4);
    // The last point is the 0 dB input, 25 dB over the threshold, which ratio √50 reduces to −25 +
    // 25/√50.
    EXPECT_NEAR(curve->points().back().y, -25.0 + 25.0 / std::sqrt(50.0), 1e-3);
}

// The meter reads through the given function. The cases show the normalized reduction is reduction
// / 50 clamped to [0, 1], NaN reads as 0, and the peak text keeps three significant figures.
TEST(CompressorGainReductionTest, ReadsTheReductionAndThePeakText) {
    CompressorModuleData record{};
    CompressorGainReduction meter(nullptr, [&record] { return record; });
    EXPECT_EQ(meter.peakGRValue(), "0.00");
    EXPECT_TRUE(meter.hasPeakValue());
    struct Case {
        double reduction, peak;
        double normalized;
        const char* text;
    };
    const Case cases[] = {{50, 0.5, 1.0, "0.50"},
                          {60, 12.34, 1.0, "12.3"},
                          {10, 1, 0.2, "1.00"},
                          {0, 150, 0.0, "150"},
                          {std::nan(""), 3, 0.0, "3.00"}};
    for (const Case& c : cases) {
        record = {c.reduction, c.peak};
        EXPECT_DOUBLE_EQ(meter.normalizedGainReduction(), c.normalized) << c.reduction;
        EXPECT_EQ(meter.peakGRValue().toStdString(), c.text) << c.peak;
    }
    // A reader that returns no record shows zero reduction and "0.00".
    CompressorGainReduction silent(nullptr, [] { return std::optional<CompressorModuleData>(); });
    EXPECT_EQ(silent.normalizedGainReduction(), 0.0);
    EXPECT_EQ(silent.peakGRValue(), "0.00");
}

// Writing 1.0 triggers the reset parameter. The meter writes it again on every tap, even when it
// already holds 1.0.
TEST(CompressorGainReductionTest, ATapOnThePeakTriggersGRResetEveryTime) {
    const auto unit = std::make_shared<TestUnit>();
    ModuleGrid grid{WeakAudioUnit(unit), VemoAudioUnitType::audioEffect, false};
    grid.insertLane(ModuleLaneType::audio, 0);
    const auto module = grid.addModule(ModuleType::compressor, 0);
    CompressorModuleViewModel viewModel({module, ModuleLaneType::audio, &grid, nullptr, {}});
    const auto reset = viewModel.gainReductionReset()->parameter();
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->displayName(), "GR Reset");
    WriteRecorder writes(reset);
    viewModel.gainReduction()->reset();
    viewModel.gainReduction()->reset(); // already "Triggered": sent again
    EXPECT_EQ(writes.writes, (std::vector<Write>{value(1.0f), value(1.0f)}));
    // The write carries a nonzero host time.
    EXPECT_GT(writes.hostTimes.front(), 0u);
    // The meter reads the real kernel.
    EXPECT_EQ(viewModel.gainReduction()->normalizedGainReduction(), 0.0);

    // A meter with no view model and no reader ignores reset and reads zero.
    CompressorGainReduction unbound(nullptr, {});
    unbound.reset();
    EXPECT_EQ(unbound.normalizedGainReduction(), 0.0);
}

} // namespace
} // namespace vemo::test
