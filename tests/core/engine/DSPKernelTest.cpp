/*
 * Tests how a DSPKernel, driven through a RenderHarness with probe kernels, places parameter
 * events in time within a render, keeps its beat clock in step with the host, and behaves while an
 * edit holds the lock. Each test adds lanes, appends probes that record per-frame values or beats,
 * renders a buffer with an event list, then checks the recorded frames. Fixture gives every test a
 * fresh harness, and recorderLane must run before rendering so there is something to read.
 */
#include "tests/support/ProbeKernels.h"
#include "tests/support/RenderHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vemo {
namespace {

using test::ProbeEmitKernel;
using test::ProbeGainKernel;
using test::ProbeRecorderKernel;
using test::RenderHarness;

constexpr LaneRouting off{LaneRoutingType::off, 0};
constexpr LaneRouting external0{LaneRoutingType::external, 0};

// The module's address carries its number in the upper 32 bits, so the parameter index goes into
// the lower bits; for example, module 5 and index 3 give (5 << 32) | 3.
uint64_t address(const ModuleKernel& k, uint64_t index) {
    return k.moduleAddress | index;
}

struct Fixture : testing::Test {
    /// An Audio lane on the output with a recorder that also adds its level.
    ProbeRecorderKernel& recorderLane() {
        const std::size_t lane = h.addLane(ModuleLaneType::audio, off, external0);
        return h.append<ProbeRecorderKernel>(lane);
    }
    RenderHarness h;
};

using RenderSplitTest = Fixture;

TEST_F(RenderSplitTest, EventInsideTheBufferSplitsItAtItsTime) {
    auto& r = recorderLane();
    h.sampleTime = 1000;
    const auto p = address(r, ProbeRecorderKernel::valueParameter);
    // The event at 1100 against a clock at 1000 falls 100 frames in, so frames 0 to 99 keep 0 and
    // frame 100 onward reads 0.7.
    ASSERT_EQ(h.render(512, {RenderHarness::parameterEvent(1100, p, 0.7f)}), noErr);
    ASSERT_EQ(r.values.size(), 512u);
    EXPECT_EQ(r.values[99], 0.0);
    EXPECT_FLOAT_EQ(static_cast<float>(r.values[100]), 0.7f);
    EXPECT_FLOAT_EQ(static_cast<float>(r.values[511]), 0.7f);
}

TEST_F(RenderSplitTest, EventBeforeTheBufferAppliesBeforeTheFirstFrame) {
    auto& r = recorderLane();
    h.sampleTime = 1000;
    const auto p = address(r, ProbeRecorderKernel::valueParameter);
    // An event 5 samples before the buffer starts is not dropped; it takes effect from frame 0.
    ASSERT_EQ(h.render(64, {RenderHarness::parameterEvent(995, p, 0.3f)}), noErr);
    EXPECT_FLOAT_EQ(static_cast<float>(r.values[0]), 0.3f);
}

TEST_F(RenderSplitTest, EventsAtOneTimeApplyInListOrder) {
    auto& r = recorderLane();
    const auto p = address(r, ProbeRecorderKernel::valueParameter);
    // Both events land on frame 10, and the later one in the list is the value that holds.
    ASSERT_EQ(h.render(64, {RenderHarness::parameterEvent(10, p, 0.2f),
                            RenderHarness::parameterEvent(10, p, 0.9f)}),
              noErr);
    EXPECT_EQ(r.values[9], 0.0);
    EXPECT_FLOAT_EQ(static_cast<float>(r.values[10]), 0.9f);
}

TEST_F(RenderSplitTest, EventPastTheBufferEndWaitsForTheEnd) {
    auto& r = recorderLane();
    const auto p = address(r, ProbeRecorderKernel::valueParameter);
    // At 600 the event lies beyond this 64-frame buffer, so frame 63 is still 0; the next
    // one-frame render already reads 0.4 at its frame 64.
    ASSERT_EQ(h.render(64, {RenderHarness::parameterEvent(600, p, 0.4f)}), noErr);
    ASSERT_EQ(r.values.size(), 64u);
    EXPECT_EQ(r.values[63], 0.0);
    h.render(1);
    EXPECT_FLOAT_EQ(static_cast<float>(r.values[64]), 0.4f);
}

TEST_F(RenderSplitTest, RampEventMovesTheValueOverItsFrames) {
    auto& r = recorderLane();
    const auto p = address(r, ProbeRecorderKernel::valueParameter);
    // The ramp runs over 32 frames from 0 to 1, so frame 16 reads exactly half and frame 32 reads
    // 1.0.
    ASSERT_EQ(h.render(64, {RenderHarness::parameterEvent(0, p, 1.0f, 32)}), noErr);
    EXPECT_EQ(r.values[0], 0.0);
    EXPECT_NEAR(r.values[16], 0.5, 1e-12);
    EXPECT_EQ(r.values[32], 1.0);
}

TEST_F(RenderSplitTest, EventFindsTheModuleByTheUpperHalfOfItsAddress) {
    const std::size_t lane = h.addLane(ModuleLaneType::audio, off, external0);
    // Four gain kernels come first so the next one gets module number 5; the assert checks that
    // number.
    for (int i = 0; i < 4; ++i) h.append<ProbeGainKernel>(lane);
    auto& fifth = h.append<ProbeGainKernel>(lane);
    ASSERT_EQ(fifth.moduleAddress, 5ull << 32);
    // Index 3 sets steps to 5, index 4 is past the module's parameters, and module 9 does not
    // exist, so neither of those last two may change anything.
    ASSERT_EQ(h.render(8, {RenderHarness::parameterEvent(0, (5ull << 32) | 3, 5.0f),
                           RenderHarness::parameterEvent(0, (5ull << 32) | 4, 1.0f),
                           RenderHarness::parameterEvent(0, (9ull << 32) | 0, 0.0f)}),
              noErr);
    EXPECT_EQ(fifth.steps, 5);
    EXPECT_TRUE(fifth.enabled) << "index 4 is out of range and unknown module 9 is ignored";
}

TEST_F(RenderSplitTest, ParameterEventsWhileAnEditHoldsTheLockApplyAtTheNextSegment) {
    auto& r = recorderLane();
    const auto p = address(r, ProbeRecorderKernel::valueParameter);
    AUAudioUnitStatus status = noErr;
    h.locked(
        [&](DSPKernel&) { status = h.render(16, {RenderHarness::parameterEvent(0, p, 0.6f)}); });
    ASSERT_EQ(status, noErr);
    EXPECT_TRUE(r.values.empty());
    h.render(4);
    EXPECT_FLOAT_EQ(static_cast<float>(r.values[0]), 0.6f);
}

TEST(RenderTimeTest, OddHostTimesCountAsNoTimePassedAndFarEventsLandAtTheBufferEdges) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr int64_t earliest = std::numeric_limits<int64_t>::min();
    constexpr int64_t latest = std::numeric_limits<int64_t>::max();
    struct Case {
        double hostTime;
        int64_t eventTime; // relative to the engine's clock for the non-finite times
        bool relative;
        std::size_t appliedAt; // 64: not within the buffer
    };
    // For non-finite host times the event is relative to the kernel's running clock, and 64 means
    // the value never shows inside the buffer. Finite host times far from the clock, or beyond
    // int64's range of about 9.22e18, must clamp the event to frame 0 or past the end instead of
    // overflowing.
    const Case cases[] = {
        {nan, 10, true, 10},         {inf, 10, true, 10},          {-inf, 0, true, 0},
        {1e30, earliest, false, 0},  {1e30, latest, false, 64},    {-1e30, latest, false, 64},
        {-1e30, earliest, false, 0}, {1000.0, earliest, false, 0}, {-1000.0, latest, false, 64},
        {9.3e18, 0, false, 0},       {-9.3e18, 0, false, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "host time " << c.hostTime << ", event " << c.eventTime);
        RenderHarness h;
        const std::size_t lane = h.addLane(ModuleLaneType::audio, off, external0);
        auto& r = h.append<ProbeRecorderKernel>(lane);
        // The first 100 frames move the kernel clock to 100, so relative events have a nonzero
        // base.
        ASSERT_EQ(h.render(100), noErr);
        const int64_t running = h.kernel().sampleTime;
        ASSERT_EQ(running, 100);

        h.hostSampleTime = c.hostTime;
        const int64_t eventTime = c.relative ? running + c.eventTime : c.eventTime;
        const auto p = address(r, ProbeRecorderKernel::valueParameter);
        ASSERT_EQ(h.render(64, {RenderHarness::parameterEvent(eventTime, p, 0.5f)}), noErr);
        // 100 frames from the first render plus 64 from this one.
        ASSERT_EQ(r.values.size(), 164u);
        for (std::size_t i = 0; i < 64; ++i)
            EXPECT_EQ(r.values[100 + i], i < c.appliedAt ? 0.0 : 0.5) << "frame " << i;
        if (!std::isfinite(c.hostTime)) {
            // With no usable host time, the kernel clock simply moves on by the buffer length.
            EXPECT_EQ(h.kernel().sampleTime, running + 64);
        }
    }
}

using HostSyncTest = Fixture;

TEST_F(HostSyncTest, SmallDriftIsSpreadOverTheBufferAndALargeOneJumps) {
    auto& r = recorderLane();
    h.hasMusicalContext = h.hasTransport = true;
    h.transportFlags = AUHostTransportStateMoving;
    h.allocate(44100.0);
    // Beats per sample at 120 bpm and 44100 Hz, about 4.5e-5; the test relies on the harness tempo
    // being 120.
    const double base = 120.0 / (44100.0 * 60.0);

    h.kernel().beatPosition = 16.0;
    // A drift of 0.02 beats is absorbed by adding 0.02 / 512 to every step, which ends the buffer
    // on the host beat plus 512 steps; 0.05 is too large and jumps at frame 0.
    h.hostBeat = 16.02;
    ASSERT_EQ(h.render(512), noErr);
    EXPECT_DOUBLE_EQ(r.beats[0], 16.0);
    EXPECT_NEAR(r.beats[511], 16.0 + 511 * (base + 0.02 / 512), 1e-12);
    EXPECT_NEAR(h.kernel().beatPosition, 16.02 + 512 * base, 1e-12);

    r.beats.clear();
    h.kernel().beatPosition = 16.0;
    h.hostBeat = 16.05;
    h.render(512);
    EXPECT_DOUBLE_EQ(r.beats[0], 16.05);
}

TEST_F(HostSyncTest, TempoIsClampedAndAStoppedTransportKeepsCounting) {
    recorderLane();
    h.hasMusicalContext = true;
    h.allocate(44100.0);
    h.hostTempo = 1000.0;
    h.render(16);
    // 1000 bpm clamps to 990 and 20 clamps to 40 below.
    EXPECT_EQ(h.kernel().tempo.load(), 990.0);
    h.hostTempo = 20.0;
    h.hostBeat = 3.0; // ignored while the transport is stopped
    const double before = h.kernel().beatPosition;
    h.render(441);
    EXPECT_EQ(h.kernel().tempo.load(), 40.0);
    // With no transport flags the host beat is ignored, and 441 samples at 40 bpm advance the beat
    // by 17640 / 2646000, about 0.00667.
    EXPECT_NEAR(h.kernel().beatPosition - before, 441 * 40.0 / (44100.0 * 60.0), 1e-12);
}

TEST_F(HostSyncTest, CyclingWrapsAtTheCycleEnd) {
    auto& r = recorderLane();
    h.hasMusicalContext = h.hasTransport = true;
    h.transportFlags = AUHostTransportStateMoving | AUHostTransportStateCycling;
    h.hostCycleStart = 8.0;
    h.hostCycleEnd = 16.0;
    h.hostTempo = 990.0;
    h.allocate(44100.0);
    const double step = 990.0 / (44100.0 * 60.0);
    // Starting half a step before the cycle end of 16, the second frame crosses it and wraps to 8
    // plus the leftover half step.
    h.kernel().beatPosition = 16.0 - step / 2;
    h.hostBeat = h.kernel().beatPosition;
    h.render(2);
    EXPECT_NEAR(r.beats[1], 8.0 + step / 2, 1e-12);
}

TEST_F(HostSyncTest, BusyGraphWritesNothingSendsNothingAndTheBeatStillAdvances) {
    auto& r = recorderLane();
    // A zero-frame ramp sets the level to 1.0 at once, so any rendered audio shows as 1.0 on the
    // left output.
    r.parameters[ProbeRecorderKernel::levelParameter].setRampTarget(1.0, 0);
    const std::size_t midiLane = h.addLane(ModuleLaneType::midi, off, external0);
    h.append<ProbeEmitKernel>(midiLane).queued = {{0x90, 60, 1}};
    const double before = h.kernel().beatPosition;

    AUAudioUnitStatus status = noErr;
    h.locked([&](DSPKernel&) { status = h.render(512); });
    ASSERT_EQ(status, noErr);
    for (float s : h.outputLeft) ASSERT_EQ(s, 0.0f);
    EXPECT_TRUE(h.sentMIDI.empty());
    // Output stays silent and the queued note-on is held, yet the beat still advances by the full
    // 512 samples.
    EXPECT_NEAR(h.kernel().beatPosition - before, 512 * h.kernel().beatsPerSample, 1e-15);

    h.render(8);
    EXPECT_EQ(h.outputLeft[0], 1.0f);
    EXPECT_EQ(h.sentMIDI.size(), 1u);
}

TEST_F(HostSyncTest, DisplayRecordsAreLatchedEveryControlPeriodPlusOneSamples) {
    auto& r = recorderLane();
    for (int i = 0; i < 3; ++i) h.render(400);
    EXPECT_EQ(h.kernel().controlPeriod, 367);
    // Three 400-sample buffers make 1200 samples, and records are latched at multiples of
    // controlPeriod + 1 = 368, regardless of where each buffer starts and ends.
    EXPECT_EQ(r.publishedAfter, (std::vector<int>{368, 736, 1104}));
    h.allocate(48000.0);
    EXPECT_EQ(h.kernel().controlPeriod, 400);
}

} // namespace
} // namespace vemo
