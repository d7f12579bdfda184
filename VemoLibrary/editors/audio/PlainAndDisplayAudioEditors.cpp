/*
 * Registers the audio editors that need no more than a view model and a QML view. Each call pairs
 * a module type with the view model class that serves it and the name of its QML view. The group
 * includes plain parameter editors and display editors such as the Meter, Oscilloscope and Voice
 * Activity.
 */
#include "VemoLibrary/editors/audio/PlainAndDisplayAudioEditors.h"

#include "VemoLibrary/editors/audio/AudioEditors.h"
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

namespace vemo {

// Each call names a view by string, so nothing in this file checks that a QML view of that name
// exists; a new editor needs its own line here with a matching name.
void registerPlainAndDisplayAudioEditors() {
    registerAudioEditor<DigitalDelayModuleViewModel>(ModuleType::digitalDelay,
                                                     "DigitalDelayModuleView");
    registerAudioEditor<DualPanModuleViewModel>(ModuleType::dualPan, "DualPanModuleView");
    registerAudioEditor<EQBandModuleViewModel>(ModuleType::eqBand, "EQBandModuleView");
    registerAudioEditor<FMOperatorModuleViewModel>(ModuleType::fmOperator, "FMOperatorModuleView");
    // The Meter's view model also carries the per-frame pull() that feeds its bars and reading.
    registerAudioEditor<MeterModuleViewModel>(ModuleType::meter, "MeterModuleView");
    // Holds only the fader; the mute button's logic lives in MuteButtonModel.
    registerAudioEditor<LevelModuleViewModel>(ModuleType::level, "LevelModuleView");
    // Its view model also builds the gain-reduction meter it hands to the view.
    registerAudioEditor<NoiseGateModuleViewModel>(ModuleType::noiseGate, "NoiseGateModuleView");
    registerAudioEditor<FlangerModuleViewModel>(ModuleType::flanger, "FlangerModuleView");
    registerAudioEditor<MidSideModuleViewModel>(ModuleType::midSide, "MidSideModuleView");
    registerAudioEditor<NoiseOscillatorModuleViewModel>(ModuleType::noiseOscillator,
                                                        "NoiseOscillatorModuleView");
    // Its view model drains the kernel's values through pullSamples() for the trace.
    registerAudioEditor<OscilloscopeModuleViewModel>(ModuleType::oscilloscope,
                                                     "OscilloscopeModuleView");
    registerAudioEditor<StereoDelayModuleViewModel>(ModuleType::stereoDelay,
                                                    "StereoDelayModuleView");
    registerAudioEditor<ReverbModuleViewModel>(ModuleType::reverb, "ReverbModuleView");
    registerAudioEditor<PhaserModuleViewModel>(ModuleType::phaser, "PhaserModuleView");
    registerAudioEditor<PhaseInverterModuleViewModel>(ModuleType::phaseInverter,
                                                      "PhaseInverterModuleView");
    registerAudioEditor<RingModModuleViewModel>(ModuleType::ringMod, "RingModModuleView");
    registerAudioEditor<VAFilterModuleViewModel>(ModuleType::vaFilter, "VAFilterModuleView");
    // Its view shows per-voice notes through a note row.
    registerAudioEditor<VoiceActivityModuleViewModel>(ModuleType::voiceActivity,
                                                      "VoiceActivityModuleView");
    // Last entry; the order of these calls follows no shown rule.
    registerAudioEditor<VolumeModuleViewModel>(ModuleType::volume, "VolumeModuleView");
}

} // namespace vemo
