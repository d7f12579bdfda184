/*
 * Builds the screenshot entries for the audio modules' plain editors. Each entry pairs a small QML
 * wrapper that loads the module's own editor with a setup callable. The setup makes a module,
 * wraps it in a ModuleViewModel owned by the context's owner, and may edit it before the view is
 * shown. Where an entry names an adapter factory, the module's adapter comes from it, so the
 * display shows the fixed readings defined below. Picture width follows each editor's content
 * width in units, and every picture has the same height.
 */
#include "VemoLibrary/editors/audio/MuteButtonModel.h"
#include "VemoLibrary/editors/audio/VoiceActivityModuleViewModel.h"
#include "VemoLibrary/main/ModuleViewModel.h"
#include "VemoLibrary/model/ModuleDescription.h"
#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/audio/DigitalDelayModuleKernel.h"
#include "core/kernels/audio/MeterModuleKernel.h"
#include "core/kernels/audio/NoiseGateModuleKernel.h"
#include "core/kernels/audio/OscilloscopeModuleKernel.h"
#include "core/kernels/audio/VoiceActivityModuleKernel.h"
#include "tools/screenshots/EditorScreenshotSupport.h"
#include "tools/screenshots/ScreenshotContext.h"
#include "tools/screenshots/ScreenshotRegistry.h"

#include <array>
#include <cmath>

namespace vemo::screenshots {

namespace {

// Each of these three record functions ignores its id and returns the same values, so every frame
// of the picture shows one unchanging state.
MeterModuleData meterRecord(uint64_t) {
    return {-9.0, -4.0, -6.5, 0.6, 0.6};
}
NoiseGateModuleData gateRecord(uint64_t) {
    return {-42.0};
}
DigitalDelayModuleData clipRecord(uint64_t) {
    return {1};
}

/// The left and right levels of five sounding voices, the third at full scale.
double voiceRecord(uint64_t id) {
    // The table is indexed directly by id with no range check, so ids must be 0 to 15; every entry
    // from index 10 on is zero.
    static constexpr std::array<double, 16> levels = {0.92, 0.88, 1.0, 0.97, 0.7, 0.74, 0.55, 0.5,
                                                      0.31, 0.36, 0,   0,    0,   0,    0,    0};
    return levels[id];
}

/// Four seconds of a few plucked notes, queued once: the first frame drains them all.
class PicturedScopeKernel : public OscilloscopeModuleKernel {
public:
    // Each call hands out the next of 320 samples, then nullptr. The value lives in a member, so
    // the returned pointer stays valid only until the next call overwrites it.
    const void* pullMetadata(uint64_t) override {
        // Once next reaches 320 it no longer advances, so every later pull also ends the queue.
        if (next == 320) return nullptr;
        const int sinceOnset = next % 64;
        // Samples come in blocks of 64, one note each, with integer division giving the block.
        // Blocks 0 to 3 start at peaks 0.9, 0.75, 0.6 and 0.45, and the fifth block (samples 256
        // to 319) is silent.
        const double peak = next < 256 ? 0.9 - 0.15 * (next / 64) : 0.0;
        // Each note decays from its onset: 14 samples in, the value is the peak times e^-1, about
        // 0.33 for the first note.
        value = peak * std::exp(-sinceOnset / 14.0);
        ++next;
        return &value;
    }

private:
    // Only ever grows and is never reset, so one kernel draws the notes once.
    int next = 0;
    double value = 0;
};

/// A module of the type (with its parameter group), over a kernel of the picture's own when
/// one is given.
std::shared_ptr<VemoModule> makeModule(ModuleType type, ModuleAdapterFactory factory = nullptr) {
    // A local copy of the type's description, so overriding its adapter factory affects only this
    // module.
    ModuleDescription description = moduleDescription(type);
    if (factory != nullptr) description.makeAdapter = factory;
    auto module =
        std::make_shared<VemoModule>(ModuleInfo::makeNew(type, {}), ModuleAddress{1}, description);
    // The parameter group is made here, before the module is handed to a view model.
    module->makeParameterGroup();
    return module;
}

// The wrapper places the module's editor 8 pixels in from the corner. It loads the view model's
// `editor` source and passes the same view model, which arrives as the required property from the
// setup map.
QString plainEditorQml() {
    return QStringLiteral(R"(
import QtQuick
import Vemo.Main
Item {
    id: root
    required property ModuleViewModel viewModel
    Loader {
        x: 8; y: 8
        Component.onCompleted: setSource(root.viewModel.editor, { viewModel: root.viewModel })
    }
})");
}

/// The editor of a module of the type, parented to the picture, with `prepare` run on its
/// view model first.
ScreenshotEntry plainEditorEntry(const char* name, ModuleType type, double contentUnits,
                                 ModuleAdapterFactory factory = nullptr,
                                 std::function<void(ModuleViewModel&)> prepare = {}) {
    // Width is the content units at 16 pixels each plus 64 pixels of margin, rounded up. For
    // example, 11.5 units gives 44 + 184 + 20 = 248, and 19.25 units gives 372.
    const int width = static_cast<int>(std::ceil(44 + contentUnits * 16 + 20));
    return {QString::fromLatin1(name), plainEditorQml(), QSize(width, 304),
            [type, factory, prepare](ScreenshotContext& context) {
                // The view model is parented to the context's owner, which keeps it alive while
                // the picture is taken.
                auto* viewModel = ModuleViewModel::make(
                    {makeModule(type, factory), ModuleLaneType::audio, nullptr, nullptr, {}},
                    context.owner());
                // prepare runs after the view model exists but before it is returned, so its edits
                // are already in place when the view binds to it.
                if (prepare) prepare(*viewModel);
                return QVariantMap{{QStringLiteral("viewModel"), QVariant::fromValue(viewModel)}};
            }};
}

/// Writes a parameter's value (a list's item) before the picture.
std::function<void(ModuleViewModel&)> setValue(const char* control, int index) {
    // `control` is captured as a raw pointer, so it must outlive the callable; the string literals
    // passed here do.
    return [control, index](ModuleViewModel& viewModel) {
        auto* parameter = viewModel.property(control).value<AUParameterViewModel*>();
        // A missing property, or a view model without a parameter, leaves the module unchanged and
        // raises no error.
        if (parameter != nullptr && parameter->parameter())
            parameter->parameter()->setValue(static_cast<AUValue>(index));
    };
}

} // namespace

// Each alias serves one module type with a record function above. Entries without a factory keep
// the module's own adapter, which gives the silent and empty variants.
std::vector<ScreenshotEntry> plainAndDisplayAudioEditorScreenshots() {
    using Meter = PicturedKernel<MeterModuleKernel, MeterModuleData, &meterRecord>;
    using Gate = PicturedKernel<NoiseGateModuleKernel, NoiseGateModuleData, &gateRecord>;
    using Clip = PicturedKernel<DigitalDelayModuleKernel, DigitalDelayModuleData, &clipRecord>;
    using Voices = PicturedKernel<VoiceActivityModuleKernel, double, &voiceRecord>;
    return {
        plainEditorEntry("digital-delay", ModuleType::digitalDelay, 16),
        plainEditorEntry("digital-delay-synced-clipping", ModuleType::digitalDelay, 16,
                         &makePicturedAdapter<Clip>, setValue("sync", 4)),
        plainEditorEntry("dual-pan", ModuleType::dualPan, 5),
        plainEditorEntry("eq-band", ModuleType::eqBand, 9),
        plainEditorEntry("eq-band-notch", ModuleType::eqBand, 9, nullptr, setValue("type", 5)),
        plainEditorEntry("fm-operator", ModuleType::fmOperator, 11.5),
        plainEditorEntry("meter", ModuleType::meter, 4, &makePicturedAdapter<Meter>),
        plainEditorEntry("meter-silent", ModuleType::meter, 4),
        plainEditorEntry("level", ModuleType::level, 5),
        plainEditorEntry("level-muted", ModuleType::level, 5, nullptr,
                         [](ModuleViewModel& viewModel) {
                             // Muted as its button mutes: the level it had waits in the module's
                             // saved state.
                             const auto* level =
                                 viewModel.property("level").value<AUParameterViewModel*>();
                             // The current level is saved under the mute button's key before it is
                             // zeroed; in the opposite order the saved level would be 0.
                             viewModel.module()->info().setExtra(
                                 std::optional<double>(level->value()),
                                 QString::fromLatin1(MuteButtonModel::unmutedLevelKey));
                             setValue("level", 0)(viewModel);
                         }),
        plainEditorEntry("oscilloscope", ModuleType::oscilloscope, 22,
                         &makePicturedAdapter<PicturedScopeKernel>),
        plainEditorEntry("oscilloscope-empty", ModuleType::oscilloscope, 22),
        plainEditorEntry("noise-gate", ModuleType::noiseGate, 18.5, &makePicturedAdapter<Gate>),
        plainEditorEntry("flanger", ModuleType::flanger, 23.5),
        plainEditorEntry("mid-side", ModuleType::midSide, 5),
        plainEditorEntry("noise-oscillator", ModuleType::noiseOscillator, 5),
        plainEditorEntry("stereo-delay", ModuleType::stereoDelay, 25),
        plainEditorEntry("reverb", ModuleType::reverb, 26),
        plainEditorEntry("phaser", ModuleType::phaser, 23.5),
        plainEditorEntry("phase-inverter", ModuleType::phaseInverter, 3, nullptr,
                         setValue("left", 1)),
        plainEditorEntry("ring-mod", ModuleType::ringMod, 5),
        plainEditorEntry("va-filter", ModuleType::vaFilter, 19.25),
        plainEditorEntry("va-filter-b-type", ModuleType::vaFilter, 19.25, nullptr,
                         setValue("type", 9)),
        plainEditorEntry("voice-activity", ModuleType::voiceActivity, 17,
                         &makePicturedAdapter<Voices>,
                         [](ModuleViewModel& viewModel) {
                             // The cast relies on ModuleViewModel::make returning a
                             // VoiceActivityModuleViewModel for this module type.
                             auto& voices = static_cast<VoiceActivityModuleViewModel&>(viewModel);
                             // Voices 0 to 4 are given notes, one for each of the five nonzero
                             // left/right pairs in voiceRecord's table.
                             voices.noteActivity()->update(0, 48, 100);
                             voices.noteActivity()->update(1, 55, 92);
                             voices.noteActivity()->update(2, 64, 127);
                             voices.noteActivity()->update(3, 67, -40);
                             voices.noteActivity()->update(4, 71, -12);
                         }),
        plainEditorEntry("volume", ModuleType::volume, 5),
    };
}

} // namespace vemo::screenshots
