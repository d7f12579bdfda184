// The audio editors whose models bind controls to parameters: every control reaches the
// parameter of its index, and the controls an editor shows follow its list parameters (Time or
// Offset by Sync, Gain by the EQ type, Drive by the filter type).

#include "VemoLibrary/editors/audio/DelayModuleTab.h"
#include "VemoLibrary/editors/audio/DigitalDelayModuleViewModel.h"
#include "VemoLibrary/editors/audio/DualPanModuleViewModel.h"
#include "VemoLibrary/editors/audio/EQBandModuleViewModel.h"
#include "VemoLibrary/editors/audio/FMOperatorModuleViewModel.h"
#include "VemoLibrary/editors/audio/FlangerModuleViewModel.h"
#include "VemoLibrary/editors/audio/LevelModuleViewModel.h"
#include "VemoLibrary/editors/audio/MeterModuleViewModel.h"
#include "VemoLibrary/editors/audio/MidSideModuleViewModel.h"
#include "VemoLibrary/editors/audio/NoiseGateModuleViewModel.h"
#include "VemoLibrary/editors/audio/NoiseOscillatorModuleViewModel.h"
#include "VemoLibrary/editors/audio/OscilloscopeModuleViewModel.h"
#include "VemoLibrary/editors/audio/PhaseInverterModuleViewModel.h"
#include "VemoLibrary/editors/audio/PhaserModuleViewModel.h"
#include "VemoLibrary/editors/audio/ReverbModuleViewModel.h"
#include "VemoLibrary/editors/audio/RingModModuleViewModel.h"
#include "VemoLibrary/editors/audio/StereoDelayModuleViewModel.h"
#include "VemoLibrary/editors/audio/VAFilterModuleViewModel.h"
#include "VemoLibrary/editors/audio/VoiceActivityModuleViewModel.h"
#include "VemoLibrary/editors/audio/VolumeModuleViewModel.h"
#include "VemoLibrary/model/VemoModule.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace vemo {
namespace {

// Each module is made outside any grid, at address 7, with a parameter group so the view model has
// parameters to bind.
std::shared_ptr<VemoModule> makeModule(ModuleType type) {
    auto module = std::make_shared<VemoModule>(ModuleInfo::makeNew(type, {}), ModuleAddress{7});
    module->makeParameterGroup();
    return module;
}

// There is no grid and no QObject parent, so the unique_ptr alone owns the view model.
template <class ViewModel> std::unique_ptr<ModuleViewModel> make(ModuleType type) {
    return std::make_unique<ViewModel>(
        ModuleViewModel::State{makeModule(type), ModuleLaneType::audio, nullptr, nullptr, {}});
}

/// The parameter index a view model's control property is bound to; -1 when unbound.
int64_t boundIndex(const QObject& viewModel, const char* property) {
    // Each control is a Qt property holding an AUParameterViewModel pointer. A missing property
    // and an unbound control both read as −1.
    auto* control = viewModel.property(property).value<AUParameterViewModel*>();
    if (control == nullptr || !control->parameter()) return -1;
    // Only the low 32 bits are compared, so the index reads the same whatever the upper bits of
    // the address hold.
    return static_cast<int64_t>(control->parameter()->address() & 0xFFFFFFFFu);
}

/// Writes a list parameter's item and lets its control hear it.
void select(AUParameterViewModel& control, int index) {
    control.parameter()->setValue(static_cast<AUValue>(index));
    // processEvents delivers the queued change, so the control and the view model update before
    // the test reads them.
    QCoreApplication::processEvents();
}

// One table row per editor. make is a factory so that each editor is built inside the loop instead
// of when the table is built.
struct Editor {
    const char* name;
    std::function<std::unique_ptr<ModuleViewModel>()> make;
    /// Each control property with the index of its parameter.
    std::vector<std::pair<const char*, int64_t>> controls;
};

// On must reach index 0, and each listed control the index beside it; list order does not matter,
// as Reverb lists predelay first. SCOPED_TRACE names the editor and property of any failure.
TEST(ControlEditorModels, EveryControlIsBoundToItsParameterAndOnToParameterZero) {
    const std::vector<Editor> editors = {
        {"Digital Delay",
         [] { return make<DigitalDelayModuleViewModel>(ModuleType::digitalDelay); },
         {{"mode", 1},
          {"sync", 2},
          {"time", 3},
          {"offset", 4},
          {"lowCut", 5},
          {"highCut", 6},
          {"feedback", 7},
          {"mix", 8}}},
        {"Dual Pan",
         [] { return make<DualPanModuleViewModel>(ModuleType::dualPan); },
         {{"left", 1}, {"right", 2}}},
        {"EQ Band",
         [] { return make<EQBandModuleViewModel>(ModuleType::eqBand); },
         {{"type", 1}, {"frequency", 2}, {"gain", 3}, {"q", 4}}},
        {"FM Operator",
         [] { return make<FMOperatorModuleViewModel>(ModuleType::fmOperator); },
         {{"fm", 1}, {"intensity", 2}, {"feedback", 3}, {"level", 4}}},
        {"Meter", [] { return make<MeterModuleViewModel>(ModuleType::meter); }, {{"reset", 1}}},
        {"Level", [] { return make<LevelModuleViewModel>(ModuleType::level); }, {{"level", 1}}},
        {"Noise Gate",
         [] { return make<NoiseGateModuleViewModel>(ModuleType::noiseGate); },
         {{"threshold", 1},
          {"hysteresis", 2},
          {"reduction", 3},
          {"attack", 4},
          {"hold", 5},
          {"release", 6}}},
        {"Flanger",
         [] { return make<FlangerModuleViewModel>(ModuleType::flanger); },
         {{"delay", 1}, {"rate", 2}, {"feedback", 3}, {"mix", 4}}},
        {"Mid-Side",
         [] { return make<MidSideModuleViewModel>(ModuleType::midSide); },
         {{"midSide", 1}}},
        {"Noise Oscillator",
         [] { return make<NoiseOscillatorModuleViewModel>(ModuleType::noiseOscillator); },
         {{"type", 1}, {"level", 2}}},
        {"Stereo Delay",
         [] { return make<StereoDelayModuleViewModel>(ModuleType::stereoDelay); },
         {{"sync", 1},
          {"leftTime", 2},
          {"rightTime", 3},
          {"leftOffset", 4},
          {"rightOffset", 5},
          {"leftLowCut", 6},
          {"rightLowCut", 7},
          {"leftHighCut", 8},
          {"rightHighCut", 9},
          {"leftFeedback", 10},
          {"rightFeedback", 11},
          {"leftToRightFeedback", 12},
          {"rightToLeftFeedback", 13},
          {"smooth", 14},
          {"leftMix", 15},
          {"rightMix", 16}}},
        {"Reverb",
         [] { return make<ReverbModuleViewModel>(ModuleType::reverb); },
         {{"predelay", 5},
          {"roomSize", 1},
          {"decay", 2},
          {"reflect", 3},
          {"diffuse", 4},
          {"hsfFrequency", 6},
          {"hsfDecayRate", 7},
          {"mix", 8}}},
        {"Phaser",
         [] { return make<PhaserModuleViewModel>(ModuleType::phaser); },
         {{"rate", 1}, {"feedback", 2}, {"mix", 3}}},
        {"Phase Inverter",
         [] { return make<PhaseInverterModuleViewModel>(ModuleType::phaseInverter); },
         {{"left", 1}, {"right", 2}}},
        {"Ring Mod",
         [] { return make<RingModModuleViewModel>(ModuleType::ringMod); },
         {{"frequency", 1}, {"character", 2}}},
        {"VA Filter",
         [] { return make<VAFilterModuleViewModel>(ModuleType::vaFilter); },
         {{"type", 1}, {"frequency", 2}, {"resonance", 3}, {"drive", 4}}},
        {"Volume",
         [] { return make<VolumeModuleViewModel>(ModuleType::volume); },
         {{"volume", 1}, {"gain", 2}}},
    };
    for (const Editor& editor : editors) {
        SCOPED_TRACE(editor.name);
        // Each view model is destroyed at the end of its own iteration.
        const auto viewModel = editor.make();
        EXPECT_EQ(boundIndex(*viewModel, "on"), 0);
        for (const auto& [property, index] : editor.controls) {
            SCOPED_TRACE(property);
            EXPECT_EQ(boundIndex(*viewModel, property), index);
        }
    }
}

TEST(ControlEditorModels, TheDelayTimeControlsFollowSync) {
    DigitalDelayModuleViewModel digital(
        {makeModule(ModuleType::digitalDelay), ModuleLaneType::audio, nullptr, nullptr, {}});
    StereoDelayModuleViewModel stereo(
        {makeModule(ModuleType::stereoDelay), ModuleLaneType::audio, nullptr, nullptr, {}});
    QSignalSpy digitalSwaps(&digital, &DigitalDelayModuleViewModel::timeOrOffsetChanged);
    QSignalSpy stereoSwaps(&stereo, &StereoDelayModuleViewModel::timeOrOffsetChanged);

    // "Free", a division, the longest division, "Free" again.
    for (const int sync : {0, 1, 7, 0}) {
        SCOPED_TRACE(sync);
        select(*digital.sync(), sync);
        select(*stereo.sync(), sync);
        const bool free = sync == 0;
        EXPECT_EQ(digital.timeOrOffset(), free ? digital.time() : digital.offset());
        EXPECT_EQ(stereo.leftTimeOrOffset(), free ? stereo.leftTime() : stereo.leftOffset());
        EXPECT_EQ(stereo.rightTimeOrOffset(), free ? stereo.rightTime() : stereo.rightOffset());
    }
    // Leaving Free and returning must make each view model emit timeOrOffsetChanged at least
    // twice.
    EXPECT_GE(digitalSwaps.size(), 2);
    EXPECT_GE(stereoSwaps.size(), 2);
}

TEST(ControlEditorModels, GainAndDriveAreOfferedOnlyForTheTypesThatUseThem) {
    EQBandModuleViewModel eq(
        {makeModule(ModuleType::eqBand), ModuleLaneType::audio, nullptr, nullptr, {}});
    VAFilterModuleViewModel filter(
        {makeModule(ModuleType::vaFilter), ModuleLaneType::audio, nullptr, nullptr, {}});
    QSignalSpy gainChanges(&eq, &EQBandModuleViewModel::showsGainChanged);

    // Bell, Low Shelf, Low Cut, High Shelf, High Cut, Notch, Band Pass.
    const bool gainShown[] = {true, true, false, true, false, false, false};
    for (int type = 0; type < 7; ++type) {
        SCOPED_TRACE(type);
        select(*eq.type(), type);
        EXPECT_EQ(eq.showsGain(), gainShown[type]);
    }
    // Stepping through all seven types must emit showsGainChanged at least four times.
    EXPECT_GE(gainChanges.size(), 4);
    // Hidden, Gain keeps its binding.
    EXPECT_TRUE(eq.gain()->hasParameterAssociated());

    for (int type = 0; type < 10; ++type) {
        SCOPED_TRACE(type);
        select(*filter.type(), type);
        // Filter types 0 to 5 offer Drive; types 6 to 9 hide it.
        EXPECT_EQ(filter.showsDrive(), type <= 5);
    }
    // typeHasDrive rejects indices outside the list at both ends.
    EXPECT_FALSE(VAFilterModuleViewModel::typeHasDrive(-1));
    EXPECT_FALSE(VAFilterModuleViewModel::typeHasDrive(10));
}

// The pages run left, global, right, and the editor opens on the middle one, index 1.
TEST(ControlEditorModels, TheStereoDelayPagesAreNamedAndOpenOnGlobal) {
    EXPECT_EQ(StereoDelayModuleViewModel::tabTitles(),
              QStringList({"Left Delay", "Global", "Right Delay"}));
    EXPECT_EQ(StereoDelayModuleViewModel::initialTab(), 1);
    // Each tab's title maps back to that same tab.
    for (const DelayModuleTab tab : allDelayModuleTabs)
        EXPECT_EQ(delayModuleTab(delayModuleTabTitle(tab)), tab);
    // The lookup needs the exact title: a different case, empty text, or a leading or trailing
    // space gives no tab.
    for (const char* text : {"global", "Left delay", "", " Global", "Right Delay "})
        EXPECT_EQ(delayModuleTab(QString::fromUtf8(text)), std::nullopt) << text;
}

} // namespace
} // namespace vemo
