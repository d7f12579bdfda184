/*
 * Lists the pictures of the modulator editors, one or more per module type. Each entry pairs an
 * editor QML from modulatorEditorView with a picture size from its page width and a builder that
 * calls editorModels for the type. Variants of one editor come from small factories (lfo, random,
 * simpleLFO, midiSource) that return builders with their settings captured by value. A prepare
 * function given to editorModels sets controls on the view model before the picture is taken. The
 * Simple LFO entries also pass an adapter factory built on simpleLFORecord, and the MIDI Source
 * entries write their curve straight into the kernel.
 */
#include "VemoLibrary/editors/modulation/AudioToModModuleViewModel.h"
#include "VemoLibrary/editors/modulation/EnvelopeFollowerModuleViewModel.h"
#include "VemoLibrary/editors/modulation/EnvelopeGeneratorModuleViewModel.h"
#include "VemoLibrary/editors/modulation/LFOModuleViewModel.h"
#include "VemoLibrary/editors/modulation/MIDISourceModuleViewModel.h"
#include "VemoLibrary/editors/modulation/RandomModuleViewModel.h"
#include "VemoLibrary/editors/modulation/SimpleLFOModuleViewModel.h"
#include "VemoLibrary/model/VemoModule.h"
#include "core/engine/ModuleAdapter.h"
#include "core/kernels/modulation/MIDISourceModuleKernel.h"
#include "core/kernels/modulation/SimpleLFOModuleKernel.h"
#include "tools/screenshots/EditorScreenshotSupport.h"
#include "tools/screenshots/ScreenshotContext.h"
#include "tools/screenshots/ScreenshotRegistry.h"

#include <QCoreApplication>

namespace vemo::screenshots {

namespace {

/// An editor of this family in its frame; `extra` goes into the editor's body.
QString modulatorEditorView(const char* view, const char* extra = "") {
    return editorQml("Vemo.ModulatorEditors", view, extra);
}

/// The Simple LFO's output at the moment of the picture, on its 0...1 display scale.
double simpleLFORecord(uint64_t) {
    // The argument is ignored, so every call yields the same 0.75.
    return 0.75;
}

/// The picture size of an editor of that Modulator page width (u = 16): frame, margins, height.
QSize modulatorEditorSize(double pageWidth) {
    // 52 + 16 is added to the page width in pixels: a 6-unit page gives 6 × 16 + 68 = 164 wide,
    // and the 16.5-unit MIDI Source gives 332.
    return QSize(static_cast<int>(pageWidth * 16 + 52 + 16), 304);
}

} // namespace

std::vector<ScreenshotEntry> modulatorEditorScreenshots() {
    std::vector<ScreenshotEntry> entries;
    entries.push_back(
        {QStringLiteral("modulator-audio-to-mod"), modulatorEditorView("AudioToModModuleView"),
         modulatorEditorSize(6), [](ScreenshotContext& context) {
             return editorModels<AudioToModModuleViewModel>(context, ModuleType::audioToMod,
                                                            "Audio-to-Mod",
                                                            [](AudioToModModuleViewModel&) {});
         }});
    entries.push_back({QStringLiteral("modulator-envelope-follower"),
                       modulatorEditorView("EnvelopeFollowerModuleView"), modulatorEditorSize(18),
                       [](ScreenshotContext& context) {
                           return editorModels<EnvelopeFollowerModuleViewModel>(
                               context, ModuleType::envelopeFollower, "Envelope Follower",
                               [](EnvelopeFollowerModuleViewModel&) {});
                       }});
    // The Envelope Generator as shown, and with a shaped envelope and its sustain segment
    // selected.
    entries.push_back({QStringLiteral("modulator-envelope-generator"),
                       modulatorEditorView("EnvelopeGeneratorModuleView"), modulatorEditorSize(28),
                       [](ScreenshotContext& context) {
                           return editorModels<EnvelopeGeneratorModuleViewModel>(
                               context, ModuleType::envelopeGenerator, "Envelope Generator",
                               [](EnvelopeGeneratorModuleViewModel&) {});
                       }});
    entries.push_back({QStringLiteral("modulator-envelope-generator-shaped"),
                       modulatorEditorView("EnvelopeGeneratorModuleView",
                                           "Component.onCompleted: envelope.activeHandleIndex = 1"),
                       modulatorEditorSize(28), [](ScreenshotContext& context) {
                           return editorModels<EnvelopeGeneratorModuleViewModel>(
                               context, ModuleType::envelopeGenerator, "Envelope Generator",
                               [](EnvelopeGeneratorModuleViewModel& model) {
                                   // Times rise 0.35, 0.55, 0.8 while levels fall 1.0, 0.55, 0.0,
                                   // so each segment differs in length and height from the next.
                                   setControl(model.time1(), 0.35);
                                   setControl(model.time2(), 0.55);
                                   setControl(model.time3(), 0.8);
                                   setControl(model.level1(), 1.0);
                                   setControl(model.level2(), 0.55);
                                   setControl(model.level3(), 0.0);
                                   setControl(model.slope1(), 0.3);
                                   setControl(model.slope2(), 0.8);
                                   setControl(model.slope3(), 0.75);
                               });
                       }});
    // Returns a builder rather than being one, so each entry gets its own copy of waveform and
    // sync.
    const auto lfo = [](int waveform, int sync) {
        return [waveform, sync](ScreenshotContext& context) {
            return editorModels<LFOModuleViewModel>(context, ModuleType::lfo, "LFO",
                                                    [waveform, sync](LFOModuleViewModel& model) {
                                                        setControl(model.waveform(), waveform);
                                                        setControl(model.sync(), sync);
                                                    });
        };
    };
    entries.push_back({QStringLiteral("modulator-lfo-sine-free"),
                       modulatorEditorView("LFOModuleView"), modulatorEditorSize(30), lfo(0, 0)});
    entries.push_back({QStringLiteral("modulator-lfo-triangle-synced"),
                       modulatorEditorView("LFOModuleView"), modulatorEditorSize(30), lfo(1, 6)});
    const auto random = [](int sync) {
        return [sync](ScreenshotContext& context) {
            return editorModels<RandomModuleViewModel>(
                context, ModuleType::random, "Random",
                [sync](RandomModuleViewModel& model) { setControl(model.sync(), sync); });
        };
    };
    entries.push_back({QStringLiteral("modulator-random-free"),
                       modulatorEditorView("RandomModuleView"), modulatorEditorSize(30),
                       random(0)});
    entries.push_back({QStringLiteral("modulator-random-synced"),
                       modulatorEditorView("RandomModuleView"), modulatorEditorSize(30),
                       random(5)});
    const auto simpleLFO = [](int waveform, int sync) {
        return [waveform, sync](ScreenshotContext& context) {
            return editorModels<SimpleLFOModuleViewModel>(
                context, ModuleType::simpleLFO, "Simple LFO",
                [waveform, sync](SimpleLFOModuleViewModel& model) {
                    setControl(model.waveform(), waveform);
                    setControl(model.sync(), sync);
                },
                &makePicturedAdapter<
                    PicturedKernel<SimpleLFOModuleKernel, double, &simpleLFORecord>>);
        };
    };
    // Even waveform indices from 0 to 10; each name becomes the suffix of its entry, so ramp-down
    // gives modulator-simple-lfo-ramp-down.
    const std::pair<const char*, int> shapes[] = {{"sine", 0},      {"square", 2},
                                                  {"cosine", 4},    {"step", 6},
                                                  {"ramp-down", 8}, {"random-hold", 10}};
    for (const auto& [name, waveform] : shapes)
        entries.push_back({QStringLiteral("modulator-simple-lfo-%1").arg(QLatin1String(name)),
                           modulatorEditorView("SimpleLFOModuleView"), modulatorEditorSize(9),
                           simpleLFO(waveform, waveform == 6 ? 5 : 0)});
    // Gain and Bias in normalized units; the kernel takes them on its -1...1 scale.
    const auto midiSource = [](double gain, double bias) {
        // Like lfo, each call makes its own builder with gain and bias copied in.
        return [gain, bias](ScreenshotContext& context) {
            return editorModels<MIDISourceModuleViewModel>(
                context, ModuleType::midiSource, "MIDI Source",
                [gain, bias](MIDISourceModuleViewModel& model) {
                    setControl(model.curveGain(), gain);
                    setControl(model.curveBias(), bias);
                    auto* kernel =
                        static_cast<MIDISourceModuleKernel*>(model.module()->adapter()->kernel());
                    // 2g − 1 maps 0…1 to −1…1: gain 0.75 and bias 0.5 give 0.5 and 0.0, and gain
                    // 0.3 gives −0.4.
                    kernel->gain = 2.0 * gain - 1.0;
                    kernel->bias = 2.0 * bias - 1.0;
                    // Reset and published only after both fields are written, so the published
                    // metadata carries the new gain and bias.
                    kernel->reset();
                    kernel->publishMetadata();
                });
        };
    };
    entries.push_back({QStringLiteral("modulator-midi-source-linear"),
                       modulatorEditorView("MIDISourceModuleView"), modulatorEditorSize(16.5),
                       midiSource(0.5, 1.0)});
    entries.push_back({QStringLiteral("modulator-midi-source-s-curve"),
                       modulatorEditorView("MIDISourceModuleView"), modulatorEditorSize(16.5),
                       midiSource(0.75, 0.5)});
    entries.push_back({QStringLiteral("modulator-midi-source-exponential"),
                       modulatorEditorView("MIDISourceModuleView"), modulatorEditorSize(16.5),
                       midiSource(0.3, 1.0)});
    return entries;
}

} // namespace vemo::screenshots
