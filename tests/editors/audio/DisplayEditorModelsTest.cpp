// The audio editors that show what the kernel reports: the Meter's reading and bars, the Noise
// Gate's gain reduction, the Digital Delay's clip light and the Voice Activity meters and notes,
// each fed scripted kernel records.

#include "VemoLibrary/editors/audio/DigitalDelayModuleViewModel.h"
#include "VemoLibrary/editors/audio/MeterModuleViewModel.h"
#include "VemoLibrary/editors/audio/NoiseGateModuleViewModel.h"
#include "VemoLibrary/editors/audio/OscilloscopeModuleViewModel.h"
#include "VemoLibrary/editors/audio/VoiceActivityModuleViewModel.h"
#include "core/kernels/audio/DigitalDelayModuleKernel.h"
#include "core/kernels/audio/MeterModuleKernel.h"
#include "core/kernels/audio/NoiseGateModuleKernel.h"
#include "core/kernels/audio/OscilloscopeModuleKernel.h"
#include "core/kernels/audio/VoiceActivityModuleKernel.h"
#include "tests/editors/ScriptedModule.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>

namespace vemo {
namespace {

using test::makeScriptedModule;
using test::scriptedKernel;

// Stands in for a kernel value that is not a number; the cases expect it to read as −inf, draw an
// empty bar, show no gain reduction and enter the oscilloscope ring as 0.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// Builds any editor view model over `module` on the audio lane, with the remaining state fields
// null or empty; the shared pointer is moved into the state.
template <class ViewModel> ViewModel makeViewModel(std::shared_ptr<VemoModule> module) {
    return ViewModel({std::move(module), ModuleLaneType::audio, nullptr, nullptr, {}});
}

// The reading uses U+2212, not an ASCII hyphen. −96 and below, and NaN, read "−inf"; −95.9 keeps
// one decimal; −6.02 keeps two; 0 reads "0.00" and stays unlit; only values strictly above 0 gain
// a plus sign and turn red.
TEST(MeterModel, TheReadingShowsTheHighestPeakAndTurnsRedAboveZero) {
    struct Case {
        double globalMaxPeak;
        const char* reading;
        bool isClipping;
    };
    const Case cases[] = {
        {-96.0, "\u2212inf", false},  {-120.0, "\u2212inf", false}, {nan, "\u2212inf", false},
        {-95.9, "\u221295.9", false}, {-6.02, "\u22126.02", false}, {0.0, "0.00", false},
        {0.1, "+0.10", true},         {3.0, "+3.00", true},
    };
    auto module = makeScriptedModule<MeterModuleKernel>(ModuleType::meter);
    MeterModuleData data{-120, -120, -120, -120, -120};
    // The lambda captures `data` by reference, so each pull sees the peak the loop has just
    // written.
    scriptedKernel<MeterModuleKernel>(*module).script = [&](uint64_t) { return &data; };
    auto viewModel = makeViewModel<MeterModuleViewModel>(module);
    // Every case gets a record, so the spy must count exactly one `pulled` per `pull()`.
    QSignalSpy frames(&viewModel, &MeterModuleViewModel::pulled);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.globalMaxPeak);
        data.globalMaxPeak = c.globalMaxPeak;
        viewModel.pull();
        EXPECT_EQ(viewModel.reading(), QString::fromUtf8(c.reading));
        EXPECT_EQ(viewModel.isClipping(), c.isClipping);
    }
    EXPECT_EQ(frames.size(), std::size(cases));
}

// The cases give level = (peak + 60) / 60, clamped to 0...1: −30 gives 0.5, −6 gives 54/60 = 0.9,
// −60 and −75 give 0. Any non-finite input, infinity included, gives an empty, unlit bar. Red
// follows the held peak only when it is above 0: 0 stays unlit, 0.5 lights.
TEST(MeterModel, BarsSpanSixtyDecibelsAndTheHeldPeakSetsDotAndColour) {
    struct Case {
        double peak, maxPeak;
        MeterBar bar;
    };
    const Case cases[] = {
        {-30.0, -30.0, {0.5, 0.5, false}},
        {-60.0, -60.0, {0.0, 0.0, false}},
        {-75.0, -96.0, {0.0, 0.0, false}},
        {3.0, 3.0, {1.0, 1.0, true}},
        {-6.0, 0.0, {0.9, 1.0, false}},
        {-6.0, 0.5, {0.9, 1.0, true}},
        {nan, nan, {0.0, 0.0, false}},
        {infinity, infinity, {0.0, 0.0, false}},
        {-infinity, -infinity, {0.0, 0.0, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.peak << " / " << c.maxPeak);
        const MeterBar bar = MeterBar::make(c.peak, c.maxPeak);
        EXPECT_NEAR(bar.level, c.bar.level, 1e-12);
        EXPECT_NEAR(bar.heldLevel, c.bar.heldLevel, 1e-12);
        EXPECT_EQ(bar.isClipping, c.bar.isClipping);
    }
    // At zoom 1 the track is 212 points high and the dot 4: a held −59 dB sits below the dot's
    // size and draws none; 0 dB puts the dot at the top.
    const double track = 13.25 * 16, dot = 0.25 * 16;
    // A held −59 dB gives a held level of 1/60, about 3.5 of the 212 points, so the offset is not
    // positive.
    EXPECT_LE(MeterBar::dotOffset(MeterBar::make(-80, -59).heldLevel, track, dot), 0.0);
    // A held level of 1 puts the dot's offset at 212 − 4 = 208.
    EXPECT_NEAR(MeterBar::dotOffset(MeterBar::make(-80, 0).heldLevel, track, dot), track - dot,
                1e-9);

    // The channels turn red on their own held peaks, the reading on the global one.
    auto module = makeScriptedModule<MeterModuleKernel>(ModuleType::meter);
    // The assertions pin the fields: −10 gives a left level of 50/60, a held −1 leaves the left
    // unlit, and a held 0.5 lights the right and the global reading.
    MeterModuleData data{-10, -3, -1, 0.5, 0.5};
    scriptedKernel<MeterModuleKernel>(*module).script = [&](uint64_t) { return &data; };
    auto viewModel = makeViewModel<MeterModuleViewModel>(module);
    viewModel.pull();
    EXPECT_FALSE(viewModel.isLeftClipping());
    EXPECT_TRUE(viewModel.isRightClipping());
    EXPECT_TRUE(viewModel.isClipping());
    EXPECT_NEAR(viewModel.leftLevel(), 50.0 / 60.0, 1e-12);
    EXPECT_NEAR(viewModel.rightHeldLevel(), 1.0, 1e-12);
    // A frame without a record keeps the last picture.
    scriptedKernel<MeterModuleKernel>(*module).script = [](uint64_t) { return nullptr; };
    viewModel.pull();
    // The right channel is still red from the frame before.
    EXPECT_TRUE(viewModel.isRightClipping());
}

// Each call must emit a value event of 1.0, with no touch or release around it; two calls in a row
// give two events, not one.
TEST(MeterModel, EveryResetWritesTriggeredAsOneValueEvent) {
    auto module = makeScriptedModule<MeterModuleKernel>(ModuleType::meter);
    auto viewModel = makeViewModel<MeterModuleViewModel>(module);
    const auto reset = viewModel.reset()->parameter();
    // reset() is bound only when the scripted module carries a parameter; without one, the rest of
    // the test would dereference null.
    ASSERT_TRUE(reset);
    std::vector<AUParameterAutomationEvent> events;
    reset->tokenByAddingParameterAutomationObserver(
        [&](const AUParameterAutomationEvent& event) { events.push_back(event); });
    viewModel.resetMaxPeak();
    viewModel.resetMaxPeak();
    ASSERT_EQ(events.size(), 2u);
    for (const auto& event : events) {
        EXPECT_EQ(event.value, 1.0f);
        EXPECT_EQ(event.eventType, AUParameterAutomationEventType::value);
    }

    // Unbound, nothing is written and nothing fails.
    MeterModuleViewModel unbound(
        {std::make_shared<VemoModule>(ModuleInfo::makeNew(ModuleType::meter, {}), ModuleAddress{2}),
         ModuleLaneType::audio,
         nullptr,
         nullptr,
         {}});
    // This module gets no parameter group, so the reset control has no parameter to write to.
    EXPECT_FALSE(unbound.reset()->hasParameterAssociated());
    // Passes only if this returns without writing or crashing.
    unbound.resetMaxPeak();
}

// The cases give reduction = −gain / 120: −30 is 0.25 and −60 is 0.5. −150 gives 1.25, so there is
// no clamp, and NaN gives 0.
TEST(NoiseGateModel, TheMeterShowsTheGainChangeOverOneHundredTwentyDecibels) {
    auto module = makeScriptedModule<NoiseGateModuleKernel>(ModuleType::noiseGate);
    NoiseGateModuleData data;
    bool answers = true;
    scriptedKernel<NoiseGateModuleKernel>(*module).script = [&](uint64_t) {
        return answers ? &data : nullptr;
    };
    auto viewModel = makeViewModel<NoiseGateModuleViewModel>(module);
    // The meter asks the kernel on each `normalizedGainReduction()` call, so changing `data` needs
    // no pull in between.
    GainReductionMeterViewModel& meter = *viewModel.gainReduction();
    const std::pair<double, double> cases[] = {{0.0, 0.0},    {-30.0, 0.25},  {-60.0, 0.5},
                                               {-120.0, 1.0}, {-150.0, 1.25}, {nan, 0.0}};
    for (const auto& [gain, reduction] : cases) {
        SCOPED_TRACE(gain);
        data.gain = gain;
        EXPECT_DOUBLE_EQ(meter.normalizedGainReduction(), reduction);
    }
    answers = false;
    // With no record, the meter falls back to 0.
    EXPECT_EQ(meter.normalizedGainReduction(), 0.0);
    // No peak: the label stays empty and a reset changes nothing.
    EXPECT_FALSE(meter.hasPeakValue());
    meter.reset();
    EXPECT_EQ(meter.peakGRValue(), QString());
}

// `clipValue()` reads the kernel's record at each call: `clipped` 1 gives 1.0, 0 gives 0.0, and no
// record gives 0.0.
TEST(DigitalDelayModel, TheClipLightFollowsTheKernelsLatestReport) {
    auto module = makeScriptedModule<DigitalDelayModuleKernel>(ModuleType::digitalDelay);
    DigitalDelayModuleData data;
    bool answers = true;
    scriptedKernel<DigitalDelayModuleKernel>(*module).script = [&](uint64_t id) {
        // Fails the test if the view model asks for any record ID other than 0.
        EXPECT_EQ(id, 0u);
        return answers ? &data : nullptr;
    };
    auto viewModel = makeViewModel<DigitalDelayModuleViewModel>(module);
    EXPECT_EQ(viewModel.clipValue(), 0.0);
    data.clipped = 1;
    EXPECT_EQ(viewModel.clipValue(), 1.0);
    data.clipped = 0;
    EXPECT_EQ(viewModel.clipValue(), 0.0);
    answers = false;
    EXPECT_EQ(viewModel.clipValue(), 0.0);
}

// The script hands out one queued value per query and null once the queue is empty, so
// `pullSamples()` keeps asking until null and returns how many it took.
TEST(OscilloscopeModel, EachFrameDrainsTheKernelIntoTheLastThreeHundredTwentyValues) {
    auto module = makeScriptedModule<OscilloscopeModuleKernel>(ModuleType::oscilloscope);
    std::deque<double> queued;
    double pulled = 0;
    scriptedKernel<OscilloscopeModuleKernel>(*module).script = [&](uint64_t) -> const void* {
        if (queued.empty()) return nullptr;
        pulled = queued.front();
        queued.pop_front();
        return &pulled;
    };
    auto viewModel = makeViewModel<OscilloscopeModuleViewModel>(module);
    QSignalSpy frames(&viewModel, &OscilloscopeModuleViewModel::pulled);
    // Before any frame, all 320 slots read 0.
    for (int i = 0; i < 320; ++i) EXPECT_EQ(viewModel.valueInAgeOrder(i), 0.0);

    // A frame with nothing queued changes nothing.
    EXPECT_EQ(viewModel.pullSamples(), 0);
    EXPECT_EQ(frames.size(), 0);

    // k values advance the oldest slot by k (mod 320) and the counter by k; the newest is last.
    queued = {0.25, 1.5, nan, -0.5, 1.0};
    // Five values move the oldest slot from 0 to 5. The newest five sit at age positions 315 to
    // 319; 1.5 is stored as 1.0 and NaN as 0.0, while −0.5 is kept.
    EXPECT_EQ(viewModel.pullSamples(), 5);
    EXPECT_EQ(viewModel.buffer().oldestIndex, 5);
    EXPECT_EQ(viewModel.buffer().last, 1.0);
    const double expected[] = {0.25, 1.0, 0.0, -0.5, 1.0};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(viewModel.valueInAgeOrder(315 + i), expected[i]) << i;
    EXPECT_EQ(viewModel.valueInAgeOrder(314), 0.0);
    // One `pulled` signal per frame, however many values it drained.
    EXPECT_EQ(frames.size(), 1);

    // More than the ring holds in one frame: only the last 320 stay, in order.
    for (int i = 0; i < 700; ++i) queued.push_back(i / 1000.0);
    // The 5 earlier values plus 700 new ones make 705; the oldest slot moves to 705 mod 320 = 65.
    // Only i = 380...699 survive, so age position i holds (380 + i) / 1000.
    EXPECT_EQ(viewModel.pullSamples(), 705);
    EXPECT_EQ(viewModel.buffer().oldestIndex, 705 % 320);
    for (int i = 0; i < 320; ++i) EXPECT_DOUBLE_EQ(viewModel.valueInAgeOrder(i), (380 + i) / 1000.0);
    EXPECT_TRUE(queued.empty());
}

} // namespace
} // namespace vemo
