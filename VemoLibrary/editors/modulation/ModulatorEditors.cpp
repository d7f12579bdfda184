/*
 * Registers the editor of each modulator module type. registerModulatorEditors pairs every
 * ModuleType with its view model class and the name of its QML view, all within the
 * Vemo/ModulatorEditors module. It does this through a local helper that fixes that module name.
 * The list holds eighteen pairs, and a type left out of it gets no editor from this function.
 */
#include "VemoLibrary/editors/modulation/ModulatorEditors.h"

#include "VemoLibrary/editors/modulation/AudioToModModuleViewModel.h"
#include "VemoLibrary/editors/modulation/EnvelopeFollowerModuleViewModel.h"
#include "VemoLibrary/editors/modulation/EnvelopeGeneratorModuleViewModel.h"
#include "VemoLibrary/editors/modulation/FixedPitchModuleViewModel.h"
#include "VemoLibrary/editors/modulation/GlideModuleViewModel.h"
#include "VemoLibrary/editors/modulation/LFOModuleViewModel.h"
#include "VemoLibrary/editors/modulation/MIDISourceModuleViewModel.h"
#include "VemoLibrary/editors/modulation/MacroButtonModuleViewModel.h"
#include "VemoLibrary/editors/modulation/MacroModuleViewModel.h"
#include "VemoLibrary/editors/modulation/MultiplyAddModuleViewModel.h"
#include "VemoLibrary/editors/modulation/PitchBendModuleViewModel.h"
#include "VemoLibrary/editors/modulation/PitchFollowerModuleViewModel.h"
#include "VemoLibrary/editors/modulation/PitchRatioModuleViewModel.h"
#include "VemoLibrary/editors/modulation/RandomModuleViewModel.h"
#include "VemoLibrary/editors/modulation/RelativePitchModuleViewModel.h"
#include "VemoLibrary/editors/modulation/SimpleLFOModuleViewModel.h"
#include "VemoLibrary/editors/modulation/VibratoModuleViewModel.h"
#include "VemoLibrary/main/ModuleEditorRegistry.h"
#include "VemoLibrary/main/NotePadModuleViewModel.h"

namespace vemo {

namespace {

// Supplies the QML module name shared by every view here, so each call gives only the type, the
// view model and the view's name within that module.
template <class ViewModel> void registerEditor(ModuleType type, const char* view) {
    ModuleEditorRegistry::registerEditorView<ViewModel>(type, "Vemo/ModulatorEditors", view);
}

} // namespace

// Each line ties one ModuleType to a view model class and a view name. Adding a modulator means
// adding a line here, along with the include of its view model header.
void registerModulatorEditors() {
    registerEditor<AudioToModModuleViewModel>(ModuleType::audioToMod, "AudioToModModuleView");
    registerEditor<EnvelopeFollowerModuleViewModel>(ModuleType::envelopeFollower,
                                                    "EnvelopeFollowerModuleView");
    registerEditor<EnvelopeGeneratorModuleViewModel>(ModuleType::envelopeGenerator,
                                                     "EnvelopeGeneratorModuleView");
    registerEditor<LFOModuleViewModel>(ModuleType::lfo, "LFOModuleView");
    registerEditor<RandomModuleViewModel>(ModuleType::random, "RandomModuleView");
    registerEditor<SimpleLFOModuleViewModel>(ModuleType::simpleLFO, "SimpleLFOModuleView");
    registerEditor<MIDISourceModuleViewModel>(ModuleType::midiSource, "MIDISourceModuleView");
    registerEditor<PitchRatioModuleViewModel>(ModuleType::pitchRatio, "PitchRatioModuleView");
    registerEditor<PitchBendModuleViewModel>(ModuleType::pitchBend, "PitchBendModuleView");
    registerEditor<MacroModuleViewModel>(ModuleType::macro, "MacroModuleView");
    registerEditor<MacroButtonModuleViewModel>(ModuleType::macroButton, "MacroButtonModuleView");
    registerEditor<MultiplyAddModuleViewModel>(ModuleType::multiplyAdd, "MultiplyAddModuleView");
    registerEditor<PitchFollowerModuleViewModel>(ModuleType::pitchFollower,
                                                 "PitchFollowerModuleView");
    registerEditor<FixedPitchModuleViewModel>(ModuleType::fixedPitch, "FixedPitchModuleView");
    registerEditor<GlideModuleViewModel>(ModuleType::glide, "GlideModuleView");
    registerEditor<RelativePitchModuleViewModel>(ModuleType::relativePitch,
                                                 "RelativePitchModuleView");
    registerEditor<VibratoModuleViewModel>(ModuleType::vibrato, "VibratoModuleView");
    // NotePadModuleViewModel comes from the main folder rather than editors/modulation. Its view
    // is still registered in the modulator editors' QML module, like the rest.
    registerEditor<NotePadModuleViewModel>(ModuleType::notePad, "NotePadModuleView");
}

} // namespace vemo
