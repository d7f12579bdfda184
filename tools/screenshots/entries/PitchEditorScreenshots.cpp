/*
 * Lists the pictures of the macro, pitch and note-pad editors. pitchEntry builds each one: it
 * makes a fresh module of the type and wraps it in the given view model class on an instrument
 * lane. A prepare function then sets controls or writes kernel fields, and the view model is
 * returned as the QML's viewModel. Entries that show a computed value, the pitch ratio and the
 * bends, write the kernel directly and have it publish before the view model pulls the result.
 */
#include "VemoLibrary/editors/modulation/FixedPitchModuleViewModel.h"
#include "VemoLibrary/editors/modulation/GlideModuleViewModel.h"
#include "VemoLibrary/editors/modulation/MacroButtonModuleViewModel.h"
#include "VemoLibrary/editors/modulation/MacroModuleViewModel.h"
#include "VemoLibrary/editors/modulation/MultiplyAddModuleViewModel.h"
#include "VemoLibrary/editors/modulation/NotePadText.h"
#include "VemoLibrary/editors/modulation/PitchBendModuleViewModel.h"
#include "VemoLibrary/editors/modulation/PitchFollowerModuleViewModel.h"
#include "VemoLibrary/editors/modulation/PitchRatioModuleViewModel.h"
#include "VemoLibrary/editors/modulation/RelativePitchModuleViewModel.h"
#include "VemoLibrary/editors/modulation/VibratoModuleViewModel.h"
#include "VemoLibrary/main/NotePadModuleViewModel.h"
#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/modulation/PitchBendModuleKernel.h"
#include "core/kernels/modulation/StaticPitchKernels.h"
#include "tools/screenshots/EditorScreenshotSupport.h"
#include "tools/screenshots/ScreenshotContext.h"
#include "tools/screenshots/ScreenshotRegistry.h"

#include <QCoreApplication>

namespace vemo::screenshots {

namespace {

/// An editor of this family in its frame; `extra` goes into the editor's body.
QString pitchEditorView(const char* view, const char* extra = "") {
    return editorQml("Vemo.ModulatorEditors", view, extra);
}

/// An entry for the editor of a new module of the type, with the values set by `prepare` (given
/// the view model and the module).
template <class ViewModel, class Prepare>
ScreenshotEntry pitchEntry(const char* name, const char* view, ModuleType type, const char* title,
                           double width, Prepare prepare) {
    // Same sizing as the modulation editors: an 8.5-unit page is 8.5 × 16 + 68 = 204 wide.
    const QSize size(static_cast<int>(width * 16 + 52 + 16), 304);
    return {QString::fromLatin1(name), pitchEditorView(view), size,
            [type, title, prepare](ScreenshotContext& context) {
                auto module = makeEditorModule(type, QString::fromUtf8(title));
                // Built with its constructor, not a make function, so ViewModel must take this
                // argument and convert to ModuleViewModel* for the map below.
                auto* viewModel = new ViewModel(
                    {module, ModuleLaneType::instrument, nullptr, nullptr, {}}, context.owner());
                prepare(*viewModel, *module);
                // Handles events posted while prepare ran, before the map is returned and the
                // picture taken.
                QCoreApplication::processEvents();
                return QVariantMap{{QStringLiteral("viewModel"),
                                    QVariant::fromValue<ModuleViewModel*>(viewModel)}};
            }};
}

template <class Kernel> Kernel& kernelOf(VemoModule& module) {
    // The caller picks Kernel, and it must match what the module's adapter holds, since
    // static_cast does no check.
    return *static_cast<Kernel*>(module.adapter()->kernel());
}

} // namespace

std::vector<ScreenshotEntry> pitchEditorScreenshots() {
    std::vector<ScreenshotEntry> entries;
    entries.push_back(pitchEntry<MacroModuleViewModel>(
        "modulator-macro", "MacroModuleView", ModuleType::macro, "Macro", 6,
        [](MacroModuleViewModel& m, VemoModule&) { setControl(m.macro(), 0.35); }));
    // The init-capture copies state into each lambda: the binding refers into a list that ends
    // with the loop, while the builder runs later.
    for (const auto& [name, state] :
         {std::pair{"modulator-macro-button-off", 0}, std::pair{"modulator-macro-button-on", 1}})
        entries.push_back(pitchEntry<MacroButtonModuleViewModel>(
            name, "MacroButtonModuleView", ModuleType::macroButton, "Macro Button", 6,
            [state = state](MacroButtonModuleViewModel& m, VemoModule&) {
                setControl(m.macro(), state);
            }));
    entries.push_back(pitchEntry<MultiplyAddModuleViewModel>(
        "modulator-multiply-add", "MultiplyAddModuleView", ModuleType::multiplyAdd, "Multiply-Add",
        9, [](MultiplyAddModuleViewModel&, VemoModule&) {}));
    entries.push_back(pitchEntry<PitchFollowerModuleViewModel>(
        "modulator-pitch-follower", "PitchFollowerModuleView", ModuleType::pitchFollower,
        "Pitch Follower", 6, [](PitchFollowerModuleViewModel&, VemoModule&) {}));
    entries.push_back(pitchEntry<PitchRatioModuleViewModel>(
        "pitch-ratio", "PitchRatioModuleView", ModuleType::pitchRatio, "Pitch Ratio", 8.5,
        [](PitchRatioModuleViewModel& m, VemoModule& module) {
            // Text fields and kernel get the same 6 and 4, a ratio of 6/4 = 1.5; publishing comes
            // before pullRatio so the view model pulls the new ratio.
            m.numerator()->setValueFromText(QStringLiteral("6"));
            m.denominator()->setValueFromText(QStringLiteral("4"));
            auto& kernel = kernelOf<PitchRatioModuleKernel>(module);
            kernel.numerator[0] = 6;
            kernel.denominator[0] = 4;
            kernel.publishMetadata();
            m.pullRatio();
        }));
    for (const auto& [name, octaves] :
         {std::pair{"pitch-bend-up", 0.75}, std::pair{"pitch-bend-down", -0.125}})
        entries.push_back(pitchEntry<PitchBendModuleViewModel>(
            name, "PitchBendModuleView", ModuleType::pitchBend, "Pitch Bend", 7.5,
            [octaves = octaves](PitchBendModuleViewModel& m, VemoModule& module) {
                // Ranges of 12 up and 2 down go both into the fields and into the kernel; bend is
                // set in the kernel only and reaches the view model through publishMetadata and
                // then pullBend.
                m.positiveRange()->setValueFromText(QStringLiteral("12"));
                m.negativeRange()->setValueFromText(QStringLiteral("2"));
                auto& kernel = kernelOf<PitchBendModuleKernel>(module);
                kernel.upRange = 12;
                kernel.downRange = 2;
                kernel.bend = octaves;
                kernel.publishMetadata();
                m.pullBend();
            }));
    for (const auto& [name, mode] :
         {std::pair{"pitch-fixed-note", 0}, std::pair{"pitch-fixed-frequency", 1}})
        entries.push_back(pitchEntry<FixedPitchModuleViewModel>(
            name, "FixedPitchModuleView", ModuleType::fixedPitch, "Fixed Pitch", 5,
            [mode = mode](FixedPitchModuleViewModel& m, VemoModule&) {
                setControl(m.mode(), mode);
            }));
    entries.push_back(pitchEntry<GlideModuleViewModel>("pitch-glide", "GlideModuleView",
                                                       ModuleType::glide, "Glide", 6.25,
                                                       [](GlideModuleViewModel&, VemoModule&) {}));
    entries.push_back(pitchEntry<RelativePitchModuleViewModel>(
        "pitch-relative", "RelativePitchModuleView", ModuleType::relativePitch, "Relative Pitch", 5,
        [](RelativePitchModuleViewModel&, VemoModule&) {}));
    // Only sync differs between the two vibrato pictures: 0 and 7.
    for (const auto& [name, sync] :
         {std::pair{"pitch-vibrato-free", 0}, std::pair{"pitch-vibrato-synced", 7}})
        entries.push_back(pitchEntry<VibratoModuleViewModel>(
            name, "VibratoModuleView", ModuleType::vibrato, "Vibrato", 9,
            [sync = sync](VibratoModuleViewModel& m, VemoModule&) { setControl(m.sync(), sync); }));
    entries.push_back(pitchEntry<NotePadModuleViewModel>(
        "note-pad", "NotePadModuleView", ModuleType::notePad, "Note Pad", 22,
        [](NotePadModuleViewModel&, VemoModule& module) {
            // The note holds paragraph breaks, bold, italic, inline code, a link, strikethrough
            // and an HTML tag in one text.
            setNotePadText(
                module.info(),
                QStringLiteral(
                    "**Warm Pad**: play *slowly* and hold.\n\n"
                    "Mod wheel opens the filter; `Macro` sets the drift. More sounds on "
                    "[the author's page](https://example.org/sounds). ~~Old version~~\n\n"
                    "<b>raw html stays text</b>"));
        }));
    return entries;
}

} // namespace vemo::screenshots
