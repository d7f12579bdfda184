/*
 * Lists the audio modules' editors, each as a frame from editorQml plus a setup that makes a
 * module view model through the shared editorModels. Some setups only move controls by normalised
 * value with setControl. Editors that draw from the kernel instead cast the module's kernel and
 * write state into it through setKernelValue, so each dial and the kernel hold the same value;
 * they then reset the kernel where needed and publish its metadata. Families with several layouts
 * use small factories that return one setup per layout.
 */
#include "VemoLibrary/editors/audio/AllPassModuleViewModel.h"
#include "VemoLibrary/editors/audio/AmpEnvelopeModuleViewModel.h"
#include "VemoLibrary/editors/audio/BalanceModuleViewModel.h"
#include "VemoLibrary/editors/audio/ChorusModuleViewModel.h"
#include "VemoLibrary/editors/audio/ClipperModuleViewModel.h"
#include "VemoLibrary/editors/audio/CombFilterModuleViewModel.h"
#include "VemoLibrary/editors/audio/CompressorModuleViewModel.h"
#include "VemoLibrary/editors/audio/CorrelationModuleViewModel.h"
#include "VemoLibrary/editors/audio/DCBlockerModuleViewModel.h"
#include "VemoLibrary/editors/audio/DSOscillatorModuleViewModel.h"
#include "VemoLibrary/editors/audio/DegraderGraphFunction.h"
#include "VemoLibrary/editors/audio/DegraderModuleViewModel.h"
#include "VemoLibrary/editors/audio/DistortionModuleViewModel.h"
#include "VemoLibrary/editors/audio/RectifierModuleViewModel.h"
#include "VemoLibrary/editors/audio/StereoPanModuleViewModel.h"
#include "VemoLibrary/editors/audio/VAOscillatorModuleViewModel.h"
#include "VemoLibrary/editors/audio/VPSOscillatorModuleViewModel.h"
#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/audio/ClipperModuleKernel.h"
#include "core/kernels/audio/DSOscillatorModuleKernel.h"
#include "core/kernels/audio/DegraderModuleKernel.h"
#include "core/kernels/audio/DistortionModuleKernel.h"
#include "core/kernels/audio/RectifierModuleKernel.h"
#include "core/kernels/audio/StereoLevelKernels.h"
#include "core/kernels/audio/VAOscillatorModuleKernel.h"
#include "core/kernels/audio/VPSOscillatorModuleKernel.h"
#include "tools/screenshots/EditorScreenshotSupport.h"
#include "tools/screenshots/ScreenshotContext.h"
#include "tools/screenshots/ScreenshotRegistry.h"

#include <QCoreApplication>

namespace vemo::screenshots {

namespace {

// Short names for the two curves passed to setKernelValue below.
constexpr ParameterScalingCurve linear = ParameterScalingCurve::linear;
constexpr ParameterScalingCurve logarithmic = ParameterScalingCurve::logarithmic;

/// An editor of this family in its frame; `extra` goes into the editor's body.
QString editorView(const char* view, const char* extra = "") {
    // Every editor here comes from the same QML module, so only the view type and the body text
    // vary.
    return editorQml("Vemo.AudioEditors", view, extra);
}

template <class ViewModel>
QVariantMap editorModels(ScreenshotContext& context, ModuleType type, const char* name) {
    // Works like the shared editorModels with a prepare step that does nothing. The new view model
    // still has its events processed before it is returned.
    return editorModels<ViewModel>(context, type, name, [](ViewModel&) {});
}

/// The picture size of an editor of that content width (u = 16): frame, margins, module height.
QSize editorSize(double contentWidth) {
    // Content width is in units of 16, and the frame and margins add 68. The cast truncates, so
    // editorSize(6.25) gives 168 × 304 and editorSize(18.5) gives 364 × 304. Every picture made
    // this way is 304 high.
    return QSize(static_cast<int>(contentWidth * 16 + 52 + 16), 304);
}

/// The Degrader's graph alone, over a fixed record, with its two parameters.
QVariantMap degraderGraphModels(ScreenshotContext& context) {
    // The first lambda supplies the record the graph draws, and the second evaluates it at x. The
    // third argument is ignored, so the curve depends only on the record and x.
    auto* curve = new FunctionGraphViewModel<DegraderModuleData>(
        [] {
            return DegraderModuleData{0.012, 7, 1.0};
        },
        [](const DegraderModuleData& data, double x, double) {
            return degraderGraphValue(data, x);
        },
        context.owner());
    // Unbound: the picture shows the curve, nothing is dragged.
    auto* clock = new AUParameterViewModel(context.owner());
    auto* bits = new AUParameterViewModel(context.owner());
    // The keys name the properties DegraderGraphView is given. clock and bits are handed over as
    // plain QObject pointers.
    return {{QStringLiteral("viewModel"), QVariant::fromValue<FunctionGraphViewModelBase*>(curve)},
            {QStringLiteral("clock"), QVariant::fromValue<QObject*>(clock)},
            {QStringLiteral("bits"), QVariant::fromValue<QObject*>(bits)}};
}

} // namespace

/// The audio modules' editors, each in every layout it has.
std::vector<ScreenshotEntry> audioEditorScreenshots() {
    // Pictures are taken in the order entries are pushed here.
    std::vector<ScreenshotEntry> entries;
    // Returns one setup per order. order is passed to the type control as a list item index: 0 for
    // the 1-pole picture and 1 for the 2-pole one.
    const auto allPass = [](int order) {
        return [order](ScreenshotContext& context) {
            return editorModels<AllPassModuleViewModel>(
                context, ModuleType::allPass, "All Pass",
                [order](AllPassModuleViewModel& model) { setControl(model.type(), order); });
        };
    };
    entries.push_back({QStringLiteral("audio-all-pass-1-pole"), editorView("AllPassModuleView"),
                       editorSize(6.25), allPass(0)});
    entries.push_back({QStringLiteral("audio-all-pass-2-pole"), editorView("AllPassModuleView"),
                       editorSize(6.25), allPass(1)});
    // The envelope follows the same pattern: type is the item index set on its type control.
    const auto envelope = [](int type) {
        return [type](ScreenshotContext& context) {
            return editorModels<AmpEnvelopeModuleViewModel>(
                context, ModuleType::ampEnvelope, "Amp Envelope",
                [type](AmpEnvelopeModuleViewModel& model) { setControl(model.type(), type); });
        };
    };
    // Indexed in step with the loop, so each file name suffix belongs to the item index set on the
    // control. Keep this order matching the control's list.
    const char* envelopeTypes[] = {"ar", "adr", "adsr"};
    for (int type = 0; type < 3; ++type)
        entries.push_back({QStringLiteral("audio-amp-envelope-%1").arg(envelopeTypes[type]),
                           editorView("AmpEnvelopeModuleView"), editorSize(21), envelope(type)});
    // There is no prepare step, so the editor shows the new module's parameters as they are.
    entries.push_back({QStringLiteral("audio-balance"), editorView("BalanceModuleView"),
                       editorSize(5), [](ScreenshotContext& context) {
                           return editorModels<BalanceModuleViewModel>(context, ModuleType::balance,
                                                                       "Balance");
                       }});
    entries.push_back({QStringLiteral("audio-chorus"), editorView("ChorusModuleView"),
                       editorSize(23.5), [](ScreenshotContext& context) {
                           return editorModels<ChorusModuleViewModel>(context, ModuleType::chorus,
                                                                      "Chorus");
                       }});
    entries.push_back(
        {QStringLiteral("audio-clipper"), editorView("ClipperModuleView"), editorSize(9),
         [](ScreenshotContext& context) {
             return editorModels<ClipperModuleViewModel>(
                 context, ModuleType::clipper, "Clipper", [](ClipperModuleViewModel& model) {
                     // The cast relies on this module type's description making a
                     // ClipperModuleKernel.
                     auto* kernel =
                         static_cast<ClipperModuleKernel*>(model.module()->adapter()->kernel());
                     // setKernelValue moves the dial along the linear 0...24 binding and returns
                     // 6, which then fills the kernel's drive. If the linear curve leaves values
                     // unchanged, the dial is set to 6 / 24 = 0.25.
                     kernel->drive.fill(setKernelValue(model.drive(), linear, 0, 24, 6.0));
                     // Reset and publishMetadata come after the values are written, so the record
                     // the editor reads is published from the state set here.
                     kernel->reset();
                     kernel->publishMetadata();
                 });
         }});
    entries.push_back(
        {QStringLiteral("audio-degrader"), editorView("DegraderModuleView"), editorSize(16),
         [](ScreenshotContext& context) {
             return editorModels<DegraderModuleViewModel>(
                 context, ModuleType::degrader, "Degrader", [](DegraderModuleViewModel& model) {
                     auto* kernel =
                         static_cast<DegraderModuleKernel*>(model.module()->adapter()->kernel());
                     // The clock is 0.012 of whatever sample rate the kernel has, so the dial's
                     // position follows that rate along the logarithmic 46.875...48000 binding.
                     kernel->clock.fill(setKernelValue(model.clock(), logarithmic, 46.875, 48000,
                                                       kernel->sampleRate * 0.012));
                     kernel->bits.fill(setKernelValue(model.bits(), linear, 1, 12, 3.0));
                     kernel->reset();
                     kernel->publishMetadata();
                 });
         }});
    entries.push_back(
        {QStringLiteral("audio-rectifier"), editorView("RectifierModuleView"), editorSize(9),
         [](ScreenshotContext& context) {
             return editorModels<RectifierModuleViewModel>(
                 context, ModuleType::rectifier, "Rectifier", [](RectifierModuleViewModel& model) {
                     auto* kernel =
                         static_cast<RectifierModuleKernel*>(model.module()->adapter()->kernel());
                     // The Rectifier sets 0.5 of 0...1 and 0.2 of -1...1, then publishes without a
                     // reset.
                     kernel->rectify.fill(setKernelValue(model.rectify(), linear, 0, 1, 0.5));
                     kernel->dcOffset.fill(setKernelValue(model.dcOffset(), linear, -1, 1, 0.2));
                     kernel->publishMetadata();
                 });
         }});
    entries.push_back(
        {QStringLiteral("audio-stereo-pan"), editorView("StereoPanModuleView"), editorSize(9),
         [](ScreenshotContext& context) {
             return editorModels<StereoPanModuleViewModel>(
                 context, ModuleType::stereoPan, "Stereo Pan", [](StereoPanModuleViewModel& model) {
                     // Pan and spread are set as normalised control values. The positions the
                     // display draws are written to the kernel separately and are not derived from
                     // them here.
                     setControl(model.pan(), 0.3);
                     setControl(model.spread(), 0.6);
                     auto* kernel =
                         static_cast<StereoPanModuleKernel*>(model.module()->adapter()->kernel());
                     kernel->leftPosition = -0.9;
                     kernel->rightPosition = 0.3;
                     kernel->publishMetadata();
                     // After publishing, the view model pulls the positions, so the picture shows
                     // -0.9 and 0.3.
                     model.pullPositions();
                 });
         }});
    entries.push_back(
        {QStringLiteral("audio-distortion"), editorView("DistortionModuleView"), editorSize(23),
         [](ScreenshotContext& context) {
             return editorModels<DistortionModuleViewModel>(
                 context, ModuleType::distortion, "Distortion",
                 [](DistortionModuleViewModel& model) {
                     auto* kernel =
                         static_cast<DistortionModuleKernel*>(model.module()->adapter()->kernel());
                     kernel->drive.fill(setKernelValue(model.drive(), linear, 0, 50, 9.0));
                     kernel->asymmetry.fill(setKernelValue(model.asymmetry(), linear, 0, 1, 0.3));
                     kernel->reset();
                     kernel->publishMetadata();
                 });
         }});
    // One setup per waveform item index. The same index goes to both the waveform control and the
    // kernel, so the three pictures below pass 0, 10 and 4.
    const auto vaOscillator = [](int waveform) {
        return [waveform](ScreenshotContext& context) {
            return editorModels<VAOscillatorModuleViewModel>(
                context, ModuleType::vaOscillator, "VA Oscillator",
                [waveform](VAOscillatorModuleViewModel& model) {
                    setControl(model.waveform(), waveform);
                    auto* kernel =
                        static_cast<VAOscillatorModuleKernel*>(model.module()->adapter()->kernel());
                    kernel->waveform = waveform;
                    // Phase is assigned to phaseParameter, while the other values are filled.
                    kernel->phaseParameter = setKernelValue(model.phase(), linear, 0, 1, 0.0);
                    kernel->shape.fill(setKernelValue(model.shape(), linear, 0, 1, 0.3));
                    // Sync is the only logarithmic binding here: 2.5 on 1...16.
                    kernel->sync.fill(setKernelValue(model.sync(), logarithmic, 1, 16, 2.5));
                    kernel->level.fill(setKernelValue(model.level(), linear, -1, 1, 0.8));
                    kernel->ring.fill(setKernelValue(model.ring(), linear, 0, 1, 0.0));
                    kernel->reset();
                    kernel->publishMetadata();
                });
        };
    };
    entries.push_back({QStringLiteral("audio-va-oscillator-sawtooth"),
                       editorView("VAOscillatorModuleView"), editorSize(18.5), vaOscillator(0)});
    entries.push_back({QStringLiteral("audio-va-oscillator-rectangle"),
                       editorView("VAOscillatorModuleView"), editorSize(18.5), vaOscillator(10)});
    entries.push_back({QStringLiteral("audio-va-oscillator-parabolic-sine"),
                       editorView("VAOscillatorModuleView"), editorSize(18.5), vaOscillator(4)});
    // The dials and the kernel's record agree: phase, skew d, formants v, level.
    const auto vpsOscillator = [](VPSOscillatorModuleData data) {
        // Each record field feeds both its dial and the kernel: phase on 0...1, d on the kernel's
        // minSkew...maxSkew, v on 0...4 and level on -1...1.
        return [data](ScreenshotContext& context) {
            return editorModels<VPSOscillatorModuleViewModel>(
                context, ModuleType::vpsOscillator, "VPS Oscillator",
                [data](VPSOscillatorModuleViewModel& model) {
                    using K = VPSOscillatorModuleKernel;
                    auto* kernel = static_cast<K*>(model.module()->adapter()->kernel());
                    kernel->phaseParameter =
                        setKernelValue(model.phase(), linear, 0, 1, data.phase);
                    kernel->skew.fill(
                        setKernelValue(model.skew(), linear, K::minSkew, K::maxSkew, data.d));
                    kernel->formants.fill(setKernelValue(model.formants(), linear, 0, 4, data.v));
                    kernel->level.fill(setKernelValue(model.level(), linear, -1, 1, data.level));
                    kernel->reset();
                    kernel->publishMetadata();
                });
        };
    };
    entries.push_back({QStringLiteral("audio-vps-oscillator"),
                       editorView("VPSOscillatorModuleView"), editorSize(20),
                       vpsOscillator({0.0, 0.3, 0.5, 0.8})});
    // Shows the same editor over a second record; only the record's values differ from the picture
    // above.
    entries.push_back({QStringLiteral("audio-vps-oscillator-formants"),
                       editorView("VPSOscillatorModuleView"), editorSize(20),
                       vpsOscillator({0.25, 0.4, 2.2, 0.8})});
    // mode is the item index of the mode control, and modes[] gives the file suffixes in that
    // index order.
    const auto comb = [](int mode) {
        return [mode](ScreenshotContext& context) {
            return editorModels<CombFilterModuleViewModel>(
                context, ModuleType::combFilter, "Comb Filter",
                [mode](CombFilterModuleViewModel& model) { setControl(model.mode(), mode); });
        };
    };
    const char* modes[] = {"freq", "time", "pitch"};
    for (int mode = 0; mode < 3; ++mode)
        entries.push_back({QStringLiteral("audio-comb-filter-%1").arg(modes[mode]),
                           editorView("CombFilterModuleView"), editorSize(27.5), comb(mode)});
    // Only the threshold, ratio and knee controls are moved, by normalised value; the kernel is
    // left as it was made.
    entries.push_back({QStringLiteral("audio-compressor"), editorView("CompressorModuleView"),
                       editorSize(23), [](ScreenshotContext& context) {
                           return editorModels<CompressorModuleViewModel>(
                               context, ModuleType::compressor, "Compressor",
                               [](CompressorModuleViewModel& model) {
                                   setControl(model.threshold(), 0.6);
                                   setControl(model.ratio(), 0.6);
                                   setControl(model.knee(), 0.15);
                               });
                       }});
    entries.push_back({QStringLiteral("audio-correlation"), editorView("CorrelationModuleView"),
                       editorSize(4), [](ScreenshotContext& context) {
                           return editorModels<CorrelationModuleViewModel>(
                               context, ModuleType::correlation, "Correlation");
                       }});
    entries.push_back({QStringLiteral("audio-dc-blocker"), editorView("DCBlockerModuleView"),
                       editorSize(6), [](ScreenshotContext& context) {
                           return editorModels<DCBlockerModuleViewModel>(
                               context, ModuleType::dcBlocker, "DC Blocker");
                       }});
    entries.push_back(
        {QStringLiteral("audio-ds-oscillator"), editorView("DSOscillatorModuleView"),
         editorSize(18.5), [](ScreenshotContext& context) {
             return editorModels<DSOscillatorModuleViewModel>(
                 context, ModuleType::dsOscillator, "DS Oscillator",
                 [](DSOscillatorModuleViewModel& model) {
                     using K = DSOscillatorModuleKernel;
                     auto* kernel = static_cast<K*>(model.module()->adapter()->kernel());
                     kernel->shape.fill(setKernelValue(model.shape(), linear, 0, 1, 0.4));
                     // Harmonics runs from the kernel's minHarmonics to 1, and level is set to the
                     // top of its -1...1 range.
                     kernel->harmonics.fill(
                         setKernelValue(model.harmonics(), linear, K::minHarmonics, 1, 0.6));
                     kernel->level.fill(setKernelValue(model.level(), linear, -1, 1, 1.0));
                     kernel->reset();
                     kernel->publishMetadata();
                 });
         }});
    // The graph alone, with no module: a bare QML document with degraderGraphModels as its setup.
    entries.push_back({QStringLiteral("audio-degrader-graph"),
                       QStringLiteral("import Vemo.AudioEditors\nDegraderGraphView {}"),
                       QSize(240, 176), &degraderGraphModels});
    return entries;
}

} // namespace vemo::screenshots
