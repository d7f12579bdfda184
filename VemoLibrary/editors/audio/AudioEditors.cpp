/*
 * Fills the module editor registry for audio modules: each call pairs a ModuleType with its view
 * model class and the name of a view in the Vemo/AudioEditors QML module through
 * registerAudioEditor. The last call registers the remaining plain and display editors.
 */
#include "VemoLibrary/editors/audio/AudioEditors.h"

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
#include "VemoLibrary/editors/audio/DegraderModuleViewModel.h"
#include "VemoLibrary/editors/audio/DistortionModuleViewModel.h"
#include "VemoLibrary/editors/audio/PlainAndDisplayAudioEditors.h"
#include "VemoLibrary/editors/audio/RectifierModuleViewModel.h"
#include "VemoLibrary/editors/audio/StereoPanModuleViewModel.h"
#include "VemoLibrary/editors/audio/VAOscillatorModuleViewModel.h"
#include "VemoLibrary/editors/audio/VPSOscillatorModuleViewModel.h"
#include "VemoLibrary/main/ModuleEditorRegistry.h"

#include <QString>
#include <QUrl>

namespace vemo {

// Each line is one registration. For example, ModuleType::balance gets BalanceModuleViewModel and
// the view BalanceModuleView. A new audio editor therefore needs three things: its view model
// header included above, a view of that name in the QML module, and one line here. The view string
// must match the QML file's name, because it is passed unchanged to
// ModuleEditorRegistry::registerEditorView.
void registerAudioEditors() {
    registerAudioEditor<AllPassModuleViewModel>(ModuleType::allPass, "AllPassModuleView");
    registerAudioEditor<AmpEnvelopeModuleViewModel>(ModuleType::ampEnvelope,
                                                    "AmpEnvelopeModuleView");
    registerAudioEditor<BalanceModuleViewModel>(ModuleType::balance, "BalanceModuleView");
    registerAudioEditor<ChorusModuleViewModel>(ModuleType::chorus, "ChorusModuleView");
    registerAudioEditor<ClipperModuleViewModel>(ModuleType::clipper, "ClipperModuleView");
    registerAudioEditor<CombFilterModuleViewModel>(ModuleType::combFilter, "CombFilterModuleView");
    registerAudioEditor<CompressorModuleViewModel>(ModuleType::compressor, "CompressorModuleView");
    registerAudioEditor<CorrelationModuleViewModel>(ModuleType::correlation,
                                                    "CorrelationModuleView");
    registerAudioEditor<DCBlockerModuleViewModel>(ModuleType::dcBlocker, "DCBlockerModuleView");
    registerAudioEditor<DSOscillatorModuleViewModel>(ModuleType::dsOscillator,
                                                     "DSOscillatorModuleView");
    registerAudioEditor<DegraderModuleViewModel>(ModuleType::degrader, "DegraderModuleView");
    registerAudioEditor<RectifierModuleViewModel>(ModuleType::rectifier, "RectifierModuleView");
    registerAudioEditor<DistortionModuleViewModel>(ModuleType::distortion, "DistortionModuleView");
    registerAudioEditor<StereoPanModuleViewModel>(ModuleType::stereoPan, "StereoPanModuleView");
    registerAudioEditor<VAOscillatorModuleViewModel>(ModuleType::vaOscillator,
                                                     "VAOscillatorModuleView");
    registerAudioEditor<VPSOscillatorModuleViewModel>(ModuleType::vpsOscillator,
                                                      "VPSOscillatorModuleView");
    // Registers the editors declared in PlainAndDisplayAudioEditors.h after the individual ones
    // above.
    registerPlainAndDisplayAudioEditors();
}

} // namespace vemo
