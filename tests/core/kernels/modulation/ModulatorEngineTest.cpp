// Modulators inside the render engine: host notes, host tempo and graph edits reach them, and
// their modulation reaches parameters of other lanes within the same sample.

#include "core/kernels/modulation/EnvelopeGeneratorModuleKernel.h"
#include "core/kernels/modulation/LFOModuleKernel.h"
#include "core/kernels/modulation/SimpleModulatorKernels.h"
#include "tests/support/ProbeKernels.h"
#include "tests/support/RenderHarness.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vemo {
namespace {

using test::ProbeRecorderKernel;
using test::RenderHarness;

// Routing values for the second and third arguments of addLane; the instrument lane and the
// recorder lanes use them in opposite places.
constexpr LaneRouting off{LaneRoutingType::off, 0};
constexpr LaneRouting external0{LaneRoutingType::external, 0};

// Amounts in -1...1 map onto the slot parameter that follows the modulator's own ones: amount 1 is
// 1.0 and 0 is 0.5. Ramp length 0 makes the value jump at once.
void setAmount(ModuleKernel& modulator, std::size_t slot, double amount) {
    modulator.parameters[modulator.ownParameterCount() + slot].setRampTarget(0.5 * amount + 0.5, 0);
}

/// A recorder on the unit's output whose 0...1 value parameter shows what a modulator sends.
ProbeRecorderKernel& recorderLane(RenderHarness& h) {
    const std::size_t lane = h.addLane(ModuleLaneType::audio, off, external0);
    return h.append<ProbeRecorderKernel>(lane);
}

// Points the slot at the recorder's value parameter, and makes the change inside h.locked.
void link(RenderHarness& h, ModuleKernel& modulator, uint32_t slot, ProbeRecorderKernel& r) {
    h.locked([&](DSPKernel&) {
        modulator.setModulationTarget(slot, &r.parameters[ProbeRecorderKernel::valueParameter]);
    });
}

// The note-on arrives at sample 100 of the first 512-sample block. The envelope still reads 0
// there and reaches 1 about 48 samples later, at index 148.
TEST(ModulatorEngineTest, AHostNoteRunsAnEnvelopeIntoAnotherLane) {
    RenderHarness h(kAudioUnitType_MusicDevice, 48000.0);
    const std::size_t instrument = h.addLane(ModuleLaneType::instrument, external0, off);
    auto& envelope = h.append<EnvelopeGeneratorModuleKernel>(instrument);
    auto& recorder = recorderLane(h);
    setAmount(envelope, 0, 1.0);
    link(h, envelope, 0, recorder);

    ASSERT_EQ(h.render(512, {RenderHarness::midiEvent(100, {0x90, 60, 100})}), noErr);
    const auto& v = recorder.values;
    ASSERT_EQ(v.size(), 512u);
    EXPECT_EQ(v[99], 0.0);
    EXPECT_EQ(v[100], 0.0);
    const auto peak = std::find(v.begin(), v.end(), 1.0) - v.begin();
    EXPECT_NEAR(double(peak), 148.0, 1.0) << "1 ms after the note, in the same samples";

    // Sixty more blocks (30720 samples, 0.64 s) leave it holding 0.5. After the note-off at the
    // current sample time, 100 blocks (about 1.07 s) must bring it to 0 with voice 0 idle.
    for (int i = 0; i < 60; ++i) h.render(512);
    EXPECT_EQ(recorder.values.back(), 0.5);
    h.render(512, {RenderHarness::midiEvent(h.sampleTime, {0x80, 60, 0})});
    for (int i = 0; i < 100; ++i) h.render(512);
    EXPECT_EQ(recorder.values.back(), 0.0);
    EXPECT_TRUE(envelope.isIdle(0));
}

TEST(ModulatorEngineTest, ASynchronisedLFOFollowsTheHostTempo) {
    RenderHarness h(kAudioUnitType_MusicDevice, 48000.0);
    // Tempo and musical context are set before allocate. Bias 1 is written straight into the LFO's
    // bias parameter rather than through a helper.
    h.hasMusicalContext = true;
    h.hostTempo = 60.0;
    h.allocate(48000.0);
    const std::size_t lane = h.addLane(ModuleLaneType::audio, off, off);
    auto& lfo = h.append<LFOModuleKernel>(lane);
    auto& recorder = recorderLane(h);
    lfo.parameters[static_cast<std::size_t>(LFOModuleParameter::bias)].setRampTarget(1.0, 0);
    setAmount(lfo, 0, 1.0);
    link(h, lfo, 0, recorder);

    // "1/4" at 60 BPM: one cycle a second, its peak (Depth 0.5 times Bias 1 plus 1) a quarter in.
    for (int i = 0; i < 94; ++i) h.render(512);
    const auto& v = recorder.values;
    // 94 blocks are 48128 samples, so the first 48000, one cycle at 48 kHz, are all recorded. The
    // peak is expected a quarter in, at 12000, and the low point three quarters in, at 36000.
    const auto peak = std::max_element(v.begin(), v.begin() + 48000) - v.begin();
    EXPECT_NEAR(double(peak), 12000.0, 2.0);
    EXPECT_NEAR(v[peak], 1.0, 1e-9);
    EXPECT_NEAR(v[36000], 0.0, 1e-6);
}

// A Macro at 0.4 with amount 1 drives three recorders.
TEST(ModulatorEngineTest, RemovingATargetThroughTheEngineLetsItFallBack) {
    RenderHarness h;
    const std::size_t lane = h.addLane(ModuleLaneType::audio, off, off);
    auto& macro = h.append<MacroModuleKernel>(lane);
    ProbeRecorderKernel* recorders[3] = {&recorderLane(h), &recorderLane(h), &recorderLane(h)};
    macro.parameters[static_cast<std::size_t>(MacroModuleParameter::macro)].setRampTarget(0.4, 0);
    for (uint32_t s = 0; s < 3; ++s) {
        setAmount(macro, s, 1.0);
        link(h, macro, s, *recorders[s]);
    }
    h.render(8);
    for (auto* r : recorders) EXPECT_DOUBLE_EQ(r->values.back(), 0.4);

    // Removing slot 0 through the engine kernel affects only that slot. Its recorder reads 0.0 on
    // the next block, while the other two keep 0.4.
    h.kernel().removeModulationTarget(&macro, 0);
    h.render(8);
    EXPECT_EQ(recorders[0]->values.back(), 0.0);
    EXPECT_DOUBLE_EQ(recorders[1]->values.back(), 0.4);
    EXPECT_DOUBLE_EQ(recorders[2]->values.back(), 0.4);
}

} // namespace
} // namespace vemo
