#include "VemoLibrary/editors/modulation/ModulatorEditors.h"

#include "VemoLibrary/editors/modulation/AudioToModModuleViewModel.h"
#include "VemoLibrary/editors/modulation/EnvelopeFollowerModuleViewModel.h"
#include "VemoLibrary/editors/modulation/EnvelopeGeneratorModuleViewModel.h"
#include "VemoLibrary/editors/modulation/LFOModuleViewModel.h"
#include "VemoLibrary/editors/modulation/MIDISourceModuleViewModel.h"
#include "VemoLibrary/editors/modulation/RandomModuleViewModel.h"
#include "VemoLibrary/editors/modulation/SimpleLFOModuleViewModel.h"
#include "VemoLibrary/main/ModuleEditorRegistry.h"

namespace vemo {

namespace {

template <class ViewModel> void registerEditor(ModuleType type, const char* view) {
    ModuleEditorRegistry::registerEditorView<ViewModel>(type, "Vemo/ModulatorEditors", view);
}

} // namespace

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
}

} // namespace vemo
