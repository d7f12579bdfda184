#include "VemoLibrary/editors/modulation/AudioToModModuleViewModel.h"
#include "VemoLibrary/editors/modulation/EnvelopeFollowerModuleViewModel.h"
#include "VemoLibrary/editors/modulation/EnvelopeGeneratorModuleViewModel.h"
#include "VemoLibrary/editors/modulation/LFOModuleViewModel.h"
#include "VemoLibrary/editors/modulation/MIDISourceModuleViewModel.h"
#include "VemoLibrary/editors/modulation/RandomModuleViewModel.h"
#include "VemoLibrary/editors/modulation/SimpleLFOModuleViewModel.h"
#include "VemoLibrary/model/VemoModule.h"
#include "core/engine/ModuleAdapter.h"
#include "tools/screenshots/ScreenshotContext.h"
#include "tools/screenshots/ScreenshotRegistry.h"

#include <QCoreApplication>

namespace vemo::screenshots {

namespace {

/// An editor in its frame, with the picture's margin; `extra` goes into the editor's body.
QString editorQml(const char* view, const char* extra = "") {
    return QStringLiteral(R"(
import QtQuick
import Vemo.Main
import Vemo.ModulatorEditors
Item {
    id: root
    required property ModuleViewModel viewModel
    %1 { x: 8; y: 8; viewModel: root.viewModel; %2 }
})")
        .arg(QLatin1String(view), QLatin1String(extra));
}

std::shared_ptr<VemoModule> makeModule(ModuleType type, const QString& name) {
    auto info = std::make_shared<ModuleInfo>(type, QString(name).remove(u' '), name, true);
    auto module = std::make_shared<VemoModule>(info, ModuleAddress{1});
    module->makeParameterGroup();
    return module;
}

/// Sets a bound control's normalized value and lets the control hear it.
void set(AUParameterViewModel* control, double value) {
    if (const auto parameter = control->parameter())
        parameter->setValue(static_cast<AUValue>(value));
    QCoreApplication::processEvents();
}

/// The view model of a new module of the type, with the values set by `prepare`.
template <class ViewModel, class Prepare>
QVariantMap editorModels(ScreenshotContext& context, ModuleType type, const char* name,
                         Prepare prepare) {
    auto* viewModel = new ViewModel(
        {makeModule(type, QString::fromLatin1(name)), ModuleLaneType::audio, nullptr, nullptr, {}},
        context.owner());
    prepare(*viewModel);
    QCoreApplication::processEvents();
    return {{QStringLiteral("viewModel"), QVariant::fromValue<ModuleViewModel*>(viewModel)}};
}

/// The picture size of an editor of that Modulator page width (u = 16): frame, margins, height.
QSize editorSize(double pageWidth) {
    return QSize(static_cast<int>(pageWidth * 16 + 52 + 16), 304);
}

} // namespace

std::vector<ScreenshotEntry> modulatorEditorScreenshots() {
    std::vector<ScreenshotEntry> entries;
    entries.push_back({QStringLiteral("modulator-audio-to-mod"), editorQml("AudioToModModuleView"),
                       editorSize(6), [](ScreenshotContext& context) {
                           return editorModels<AudioToModModuleViewModel>(
                               context, ModuleType::audioToMod, "Audio-to-Mod",
                               [](AudioToModModuleViewModel&) {});
                       }});
    entries.push_back({QStringLiteral("modulator-envelope-follower"),
                       editorQml("EnvelopeFollowerModuleView"), editorSize(18),
                       [](ScreenshotContext& context) {
                           return editorModels<EnvelopeFollowerModuleViewModel>(
                               context, ModuleType::envelopeFollower, "Envelope Follower",
                               [](EnvelopeFollowerModuleViewModel&) {});
                       }});
    // The Envelope Generator as shown, and with a shaped envelope and its sustain segment
    // selected.
    entries.push_back({QStringLiteral("modulator-envelope-generator"),
                       editorQml("EnvelopeGeneratorModuleView"), editorSize(28),
                       [](ScreenshotContext& context) {
                           return editorModels<EnvelopeGeneratorModuleViewModel>(
                               context, ModuleType::envelopeGenerator, "Envelope Generator",
                               [](EnvelopeGeneratorModuleViewModel&) {});
                       }});
    entries.push_back({QStringLiteral("modulator-envelope-generator-shaped"),
                       editorQml("EnvelopeGeneratorModuleView",
                                 "Component.onCompleted: envelope.activeHandleIndex = 1"),
                       editorSize(28), [](ScreenshotContext& context) {
                           return editorModels<EnvelopeGeneratorModuleViewModel>(
                               context, ModuleType::envelopeGenerator, "Envelope Generator",
                               [](EnvelopeGeneratorModuleViewModel& model) {
                                   set(model.time1(), 0.35);
                                   set(model.time2(), 0.55);
                                   set(model.time3(), 0.8);
                                   set(model.level1(), 1.0);
                                   set(model.level2(), 0.55);
                                   set(model.level3(), 0.0);
                                   set(model.slope1(), 0.3);
                                   set(model.slope2(), 0.8);
                                   set(model.slope3(), 0.75);
                               });
                       }});
    const auto lfo = [](int waveform, int sync) {
        return [waveform, sync](ScreenshotContext& context) {
            return editorModels<LFOModuleViewModel>(context, ModuleType::lfo, "LFO",
                                                    [waveform, sync](LFOModuleViewModel& model) {
                                                        set(model.waveform(), waveform);
                                                        set(model.sync(), sync);
                                                    });
        };
    };
    entries.push_back({QStringLiteral("modulator-lfo-sine-free"), editorQml("LFOModuleView"),
                       editorSize(30), lfo(0, 0)});
    entries.push_back({QStringLiteral("modulator-lfo-triangle-synced"), editorQml("LFOModuleView"),
                       editorSize(30), lfo(1, 6)});
    const auto random = [](int sync) {
        return [sync](ScreenshotContext& context) {
            return editorModels<RandomModuleViewModel>(
                context, ModuleType::random, "Random",
                [sync](RandomModuleViewModel& model) { set(model.sync(), sync); });
        };
    };
    entries.push_back({QStringLiteral("modulator-random-free"), editorQml("RandomModuleView"),
                       editorSize(30), random(0)});
    entries.push_back({QStringLiteral("modulator-random-synced"), editorQml("RandomModuleView"),
                       editorSize(30), random(5)});
    const auto simpleLFO = [](int waveform, int sync) {
        return [waveform, sync](ScreenshotContext& context) {
            return editorModels<SimpleLFOModuleViewModel>(
                context, ModuleType::simpleLFO, "Simple LFO",
                [waveform, sync](SimpleLFOModuleViewModel& model) {
                    set(model.waveform(), waveform);
                    set(model.sync(), sync);
                });
        };
    };
    const std::pair<const char*, int> shapes[] = {{"sine", 0},      {"square", 2},
                                                  {"cosine", 4},    {"step", 6},
                                                  {"ramp-down", 8}, {"random-hold", 10}};
    for (const auto& [name, waveform] : shapes)
        entries.push_back({QStringLiteral("modulator-simple-lfo-%1").arg(QLatin1String(name)),
                           editorQml("SimpleLFOModuleView"), editorSize(9),
                           simpleLFO(waveform, waveform == 6 ? 5 : 0)});
    // Gain and Bias in normalized units; the kernel takes them on its -1...1 scale.
    const auto midiSource = [](double gain, double bias) {
        return [gain, bias](ScreenshotContext& context) {
            return editorModels<MIDISourceModuleViewModel>(
                context, ModuleType::midiSource, "MIDI Source",
                [gain, bias](MIDISourceModuleViewModel& model) {
                    set(model.curveGain(), gain);
                    set(model.curveBias(), bias);
                    auto* kernel =
                        static_cast<MIDISourceModuleKernel*>(model.module()->adapter()->kernel());
                    kernel->gain = 2.0 * gain - 1.0;
                    kernel->bias = 2.0 * bias - 1.0;
                    kernel->reset();
                    kernel->publishMetadata();
                });
        };
    };
    entries.push_back({QStringLiteral("modulator-midi-source-linear"),
                       editorQml("MIDISourceModuleView"), editorSize(16.5), midiSource(0.5, 1.0)});
    entries.push_back({QStringLiteral("modulator-midi-source-s-curve"),
                       editorQml("MIDISourceModuleView"), editorSize(16.5), midiSource(0.75, 0.5)});
    entries.push_back({QStringLiteral("modulator-midi-source-exponential"),
                       editorQml("MIDISourceModuleView"), editorSize(16.5), midiSource(0.3, 1.0)});
    return entries;
}

} // namespace vemo::screenshots
