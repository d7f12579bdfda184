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

namespace {

/// Registers the editor `<view>.qml` of this folder's QML module and its view model class.
template <class ViewModel> void registerEditor(ModuleType type, const char* view) {
    ModuleEditorRegistry::registerEditorView<ViewModel>(type, "Vemo/AudioEditors", view);
}

} // namespace

void registerAudioEditors() {
    registerEditor<AllPassModuleViewModel>(ModuleType::allPass, "AllPassModuleView");
    registerEditor<AmpEnvelopeModuleViewModel>(ModuleType::ampEnvelope, "AmpEnvelopeModuleView");
    registerEditor<BalanceModuleViewModel>(ModuleType::balance, "BalanceModuleView");
    registerEditor<ChorusModuleViewModel>(ModuleType::chorus, "ChorusModuleView");
    registerEditor<ClipperModuleViewModel>(ModuleType::clipper, "ClipperModuleView");
    registerEditor<CombFilterModuleViewModel>(ModuleType::combFilter, "CombFilterModuleView");
    registerEditor<CompressorModuleViewModel>(ModuleType::compressor, "CompressorModuleView");
    registerEditor<CorrelationModuleViewModel>(ModuleType::correlation, "CorrelationModuleView");
    registerEditor<DCBlockerModuleViewModel>(ModuleType::dcBlocker, "DCBlockerModuleView");
    registerEditor<DSOscillatorModuleViewModel>(ModuleType::dsOscillator, "DSOscillatorModuleView");
    registerEditor<DegraderModuleViewModel>(ModuleType::degrader, "DegraderModuleView");
    registerEditor<RectifierModuleViewModel>(ModuleType::rectifier, "RectifierModuleView");
    registerEditor<DistortionModuleViewModel>(ModuleType::distortion, "DistortionModuleView");
    registerEditor<StereoPanModuleViewModel>(ModuleType::stereoPan, "StereoPanModuleView");
    registerEditor<VAOscillatorModuleViewModel>(ModuleType::vaOscillator, "VAOscillatorModuleView");
    registerEditor<VPSOscillatorModuleViewModel>(ModuleType::vpsOscillator,
                                                 "VPSOscillatorModuleView");
    registerPlainAndDisplayAudioEditors();
}

} // namespace vemo
