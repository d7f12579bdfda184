// Oscillator, shaper and meters inside a whole instrument unit: host notes and host parameter
// events in, the host's output buffers and the editors' pulls out.

#include "core/kernels/audio/ClipperModuleKernel.h"
#include "core/kernels/audio/MeterModuleKernel.h"
#include "core/kernels/audio/VPSOscillatorModuleKernel.h"
#include "core/kernels/audio/VoiceActivityModuleKernel.h"
#include "tests/support/RenderHarness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vemo {
namespace {

using test::RenderHarness;

constexpr LaneRouting external0{LaneRoutingType::external, 0};

TEST(AudioKernelRoadTest, AHostNoteSoundsIsClippedAndReachesTheMeters) {
    RenderHarness h(kAudioUnitType_MusicDevice, 44100.0);
    const std::size_t lane = h.addLane(ModuleLaneType::instrument, external0, external0);
    // One voice: an oscillator sounds on every voice of its lane, gated or not.
    auto& osc = h.append<VPSOscillatorModuleKernel>(lane);
    auto& clipper = h.append<ClipperModuleKernel>(lane);
    auto& activity = h.append<VoiceActivityModuleKernel>(lane);
    auto& meter = h.append<MeterModuleKernel>(lane);
    ASSERT_EQ(h.render(64), noErr);

    // Level 1 and a hard clip at -6 dB: the cosine reaches full scale and flattens there.
    const uint64_t level = osc.moduleAddress | uint64_t(VPSOscillatorModuleParameter::level);
    const uint64_t type = clipper.moduleAddress | uint64_t(ClipperModuleParameter::type);
    const uint64_t drive = clipper.moduleAddress | uint64_t(ClipperModuleParameter::drive);
    ASSERT_EQ(h.render(512, {RenderHarness::parameterEvent(64, level, 1.0f),
                             RenderHarness::parameterEvent(64, type, 1.0f),
                             RenderHarness::parameterEvent(64, drive, 0.25f),
                             RenderHarness::midiEvent(164, {0x90, 69, 100})}),
              noErr);
    EXPECT_FLOAT_EQ(h.outputLeft[100], -1.0f) << "the note starts at -level, clipped to -1";
    int clipped = 0;
    for (std::size_t i = 100; i < 512; ++i) {
        ASSERT_LE(std::fabs(h.outputLeft[i]), 1.0f) << i;
        if (std::fabs(h.outputLeft[i]) == 1.0f) ++clipped;
    }
    EXPECT_GT(clipped, 100) << "the flattened tops of a doubled cosine";

    ASSERT_EQ(h.render(512, {RenderHarness::midiEvent(1000, {0x80, 69, 30})}), noErr);
    const auto* meterRecord = static_cast<const MeterModuleData*>(meter.pullMetadata(0));
    EXPECT_NEAR(meterRecord->globalMaxPeak, 0.0, 1e-6);
    EXPECT_NEAR(meterRecord->leftMaxPeak, 0.0, 0.01);

    const auto* start = static_cast<const VoiceActivityModuleInfoMetadata*>(
        activity.pullMetadata(VoiceActivityModuleKernel::noteRecordID));
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->noteNumber, 69);
    EXPECT_EQ(start->velocity, 100);
    const auto* release = static_cast<const VoiceActivityModuleInfoMetadata*>(
        activity.pullMetadata(VoiceActivityModuleKernel::noteRecordID));
    ASSERT_NE(release, nullptr);
    EXPECT_EQ(release->velocity, -30);
    EXPECT_GT(*static_cast<const double*>(activity.pullMetadata(0)), 0.9);
}

} // namespace
} // namespace vemo
