#include "VemoLibrary/editors/audio/PlainAndDisplayAudioEditors.h"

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
#include "VemoLibrary/main/ModuleEditorRegistry.h"

namespace vemo {

namespace {

/// Registers the editor `<view>.qml` of this folder's QML module and its view model class.
template <class ViewModel> void registerEditor(ModuleType type, const char* view) {
    ModuleEditorRegistry::registerEditorView<ViewModel>(type, "Vemo/AudioEditors", view);
}

} // namespace

void registerPlainAndDisplayAudioEditors() {
    registerEditor<DigitalDelayModuleViewModel>(ModuleType::digitalDelay, "DigitalDelayModuleView");
    registerEditor<DualPanModuleViewModel>(ModuleType::dualPan, "DualPanModuleView");
    registerEditor<EQBandModuleViewModel>(ModuleType::eqBand, "EQBandModuleView");
    registerEditor<FMOperatorModuleViewModel>(ModuleType::fmOperator, "FMOperatorModuleView");
    registerEditor<MeterModuleViewModel>(ModuleType::meter, "MeterModuleView");
    registerEditor<LevelModuleViewModel>(ModuleType::level, "LevelModuleView");
    registerEditor<NoiseGateModuleViewModel>(ModuleType::noiseGate, "NoiseGateModuleView");
    registerEditor<FlangerModuleViewModel>(ModuleType::flanger, "FlangerModuleView");
    registerEditor<MidSideModuleViewModel>(ModuleType::midSide, "MidSideModuleView");
    registerEditor<NoiseOscillatorModuleViewModel>(ModuleType::noiseOscillator,
                                                   "NoiseOscillatorModuleView");
    registerEditor<OscilloscopeModuleViewModel>(ModuleType::oscilloscope, "OscilloscopeModuleView");
    registerEditor<StereoDelayModuleViewModel>(ModuleType::stereoDelay, "StereoDelayModuleView");
    registerEditor<ReverbModuleViewModel>(ModuleType::reverb, "ReverbModuleView");
    registerEditor<PhaserModuleViewModel>(ModuleType::phaser, "PhaserModuleView");
    registerEditor<PhaseInverterModuleViewModel>(ModuleType::phaseInverter,
                                                 "PhaseInverterModuleView");
    registerEditor<RingModModuleViewModel>(ModuleType::ringMod, "RingModModuleView");
    registerEditor<VAFilterModuleViewModel>(ModuleType::vaFilter, "VAFilterModuleView");
    registerEditor<VoiceActivityModuleViewModel>(ModuleType::voiceActivity,
                                                 "VoiceActivityModuleView");
    registerEditor<VolumeModuleViewModel>(ModuleType::volume, "VolumeModuleView");
}

} // namespace vemo
