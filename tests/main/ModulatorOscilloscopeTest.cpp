// A modulator's scope: the samples it takes from the kernel, where they are drawn, and the drag
// and double tap that edit two parameters at once.

#include "VemoLibrary/main/ModulatorOscilloscopeGesture.h"
#include "VemoLibrary/main/ModulatorOscilloscopeViewModel.h"
#include "tests/controls/ControlsTestSupport.h"

#include <QSignalSpy>

#include <cmath>
#include <deque>
#include <limits>

namespace vemo::test {
namespace {

/// Samples the kernel would hand over, oldest first.
struct PendingSamples {
    // Queue of samples the kernel still holds. pulls counts every call, including the final one
    // that finds nothing.
    std::deque<double> samples;
    int pulls = 0;
    // The returned function captures this, so the PendingSamples must outlive any scope that holds
    // the source.
    ModulatorOscilloscopeViewModel::SampleSource source() {
        return [this]() -> std::optional<double> {
            ++pulls;
            if (samples.empty()) return std::nullopt;
            const double d = samples.front();
            samples.pop_front();
            return d;
        };
    }
};

// 124 points.
constexpr double height = 7.75 * 16.0; // the graph at 100 %

// A new scope draws 240 points, from x 0 to 239. They sit at the rest line: mid-height when
// bipolar, the bottom when unipolar. The dot is at the right end and nothing has been pulled yet.
TEST(ModulatorOscilloscope, ANewScopeIsFlatOnItsRestLine) {
    for (const bool bipolar : {true, false}) {
        PendingSamples kernel;
        ModulatorOscilloscopeViewModel scope(kernel.source(), bipolar);
        const QList<QPolygonF> trace = scope.trace();
        ASSERT_EQ(trace.size(), 1);
        ASSERT_EQ(trace[0].size(), 240);
        const double rest = bipolar ? height / 2 : height;
        for (const QPointF& p : trace[0]) EXPECT_DOUBLE_EQ(p.y(), rest) << bipolar;
        EXPECT_EQ(trace[0].front().x(), 0.0);
        EXPECT_EQ(trace[0].back().x(), 239.0);
        EXPECT_EQ(scope.dot(), QPointF(239.0, rest)) << "the dot at the right end";
        EXPECT_EQ(scope.pullCounter(), 0);
    }
}

// Bipolar maps y = height × (1 − s) / 2, and unipolar maps y = height × (1 − s). Values are not
// clamped, so unipolar 1.2 lands at −0.2 × 124 = −24.8, above the top edge.
TEST(ModulatorOscilloscope, SamplesAreDrawnFromBottomToTopUnclamped) {
    struct Case {
        bool bipolar;
        double sample;
        double y;
    };
    const Case cases[] = {
        {true, -1.0, height},     {true, 0.0, height / 2}, {true, 1.0, 0.0},
        {false, 0.5, height / 2}, {false, 0.0, height},    {false, 1.2, -0.2 * height},
    };
    for (const Case& c : cases) {
        PendingSamples kernel{{c.sample}};
        ModulatorOscilloscopeViewModel scope(kernel.source(), c.bipolar);
        scope.getData();
        EXPECT_NEAR(scope.trace()[0].back().y(), c.y, 1e-9) << c.bipolar << " " << c.sample;
        EXPECT_NEAR(scope.dot().y(), c.y, 1e-9) << c.bipolar << " " << c.sample;
    }
}

// The three samples go to the last three ring slots, newest at 239. Four pulls are made, because
// the last one returns nothing. There is one redraw per call, and the x scales with zoom: 239 ×
// 1.25 = 298.75.
TEST(ModulatorOscilloscope, OneCallTakesEveryPendingSampleOldestFirst) {
    PendingSamples kernel{{0.1, 0.2, 0.3}};
    ModulatorOscilloscopeViewModel scope(kernel.source(), false);
    scope.setZoomScalingFactor(1.25);
    QSignalSpy redrawn(&scope, &ModulatorOscilloscopeViewModel::traceChanged);
    EXPECT_EQ(scope.getData(), 3);
    EXPECT_EQ(kernel.pulls, 4) << "until the kernel has nothing more";
    EXPECT_EQ(redrawn.count(), 1);
    const RingBuffer<double>& ring = scope.buffer();
    EXPECT_EQ(ring[237], 0.1);
    EXPECT_EQ(ring[238], 0.2);
    EXPECT_EQ(ring[239], 0.3);
    EXPECT_EQ(ring.last, 0.3);
    EXPECT_DOUBLE_EQ(scope.trace()[0].back().x(), 239 * 1.25);

    // getData returns a running total, so with nothing new it stays 3 and there is no redraw.
    EXPECT_EQ(scope.getData(), 3) << "nothing pending: the counter stays";
    EXPECT_EQ(redrawn.count(), 1);
    // 500 more give a total of 503. The ring keeps the last 240 of them, values 260 to 499.
    for (int i = 0; i < 500; ++i) kernel.samples.push_back(i);
    EXPECT_EQ(scope.getData(), 503);
    EXPECT_EQ(ring[0], 260.0);
    EXPECT_EQ(ring.last, 499.0);
}

// A NaN sample gives a NaN y, which is a gap in the trace, and hides the dot. The next real sample
// brings the dot back.
TEST(ModulatorOscilloscope, ASampleThatIsNoNumberLeavesAGapAndHidesTheDot) {
    PendingSamples kernel{{0.5, std::numeric_limits<double>::quiet_NaN()}};
    ModulatorOscilloscopeViewModel scope(kernel.source(), false);
    scope.getData();
    EXPECT_FALSE(scope.hasDot());
    EXPECT_TRUE(std::isnan(scope.trace()[0].back().y()));
    kernel.samples.push_back(0.25);
    scope.getData();
    EXPECT_TRUE(scope.hasDot());
}

// Rate starts at 0.25 and depth at 0.5. The manual clock sets the time between taps.
class ModulatorOscilloscopeGestureTest : public ::testing::Test {
protected:
    void SetUp() override {
        rate.setPosition(0.25);
        depth.setPosition(0.5);
        gesture.setRate(&rate);
        gesture.setDepth(&depth);
        gesture.tapCounter().setClock(clock.clock());
    }
    RecordingViewModel rate;
    RecordingViewModel depth;
    ManualClock clock;
    ModulatorOscilloscopeGesture gesture;
};

TEST_F(ModulatorOscilloscopeGestureTest, ADragEditsBothFromTheirStartValues) {
    gesture.press(100, 60);
    EXPECT_TRUE(gesture.isDragging());
    gesture.move(220, -2);
    EXPECT_DOUBLE_EQ(rate.value(), 0.75);
    EXPECT_DOUBLE_EQ(depth.value(), 1.0);
    gesture.move(220, -60);
    EXPECT_DOUBLE_EQ(depth.value(), 1.0) << "clamped at the top";
    gesture.move(220, 60);
    EXPECT_DOUBLE_EQ(depth.value(), 0.5) << "back down the same way";
    gesture.release(220, 60);
    EXPECT_FALSE(gesture.isDragging());
    for (const RecordingViewModel* model : {&rate, &depth}) {
        ASSERT_GE(model->gestures.size(), 3u);
        EXPECT_EQ(model->gestures.front(), ParameterGestureEvent::began());
        EXPECT_EQ(model->gestures.back(), ParameterGestureEvent::ended());
    }
    EXPECT_EQ(rate.resets + depth.resets, 0);
}

// Two taps 100 ms apart and one point apart count as a double tap. It resets both parameters and
// moves neither.
TEST_F(ModulatorOscilloscopeGestureTest, ADoubleTapResetsBothAtOnce) {
    gesture.press(50, 50);
    gesture.release(50, 50);
    clock.advance(100);
    gesture.press(51, 50);
    gesture.release(51, 50);
    EXPECT_EQ(rate.resets, 1);
    EXPECT_EQ(depth.resets, 1);
    EXPECT_DOUBLE_EQ(rate.value(), 0.25) << "taps move nothing";
}

// Zoom 2 with a unit of 32 makes the trace 480 × 248. Moving 240 right and 124 up is half of each,
// so rate rises by 0.5 and depth by 0.5. Cancel ends the gesture as release does.
TEST_F(ModulatorOscilloscopeGestureTest, TheTraceWidthFollowsTheZoom) {
    gesture.setZoomScalingFactor(2.0);
    gesture.setUnitLength(32.0);
    gesture.press(0, 0);
    gesture.move(240, -124);
    EXPECT_DOUBLE_EQ(rate.value(), 0.75);
    EXPECT_DOUBLE_EQ(depth.value(), 1.0);
    gesture.cancel();
    EXPECT_FALSE(gesture.isDragging());
    EXPECT_EQ(rate.gestures.back(), ParameterGestureEvent::ended());
}

} // namespace
} // namespace vemo::test
