/*
 * Declares the Arpeggiator editor model. It exposes six parameter controls as constant QML
 * properties, and each getter returns a pointer kept in a private struct.
 */
#pragma once

#include "VemoLibrary/controls/AUParameterViewModel.h"
#include "VemoLibrary/main/ModuleViewModel.h"

namespace vemo {

/// The Arpeggiator's editor model: Mode and Retrig, the Sync, Offset and Oct Range dials and the
/// Gate slider. Main thread only.
class ArpeggiatorModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* mode READ mode CONSTANT)
    Q_PROPERTY(AUParameterViewModel* sync READ sync CONSTANT)
    Q_PROPERTY(AUParameterViewModel* offset READ offset CONSTANT)
    Q_PROPERTY(AUParameterViewModel* octaveRange READ octaveRange CONSTANT)
    Q_PROPERTY(AUParameterViewModel* gate READ gate CONSTANT)
    Q_PROPERTY(AUParameterViewModel* retrigger READ retrigger CONSTANT)

public:
    // The factory makes it; QML cannot create it.
    explicit ArpeggiatorModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* mode() const { return controls.mode; }
    AUParameterViewModel* sync() const { return controls.sync; }
    AUParameterViewModel* offset() const { return controls.offset; }
    AUParameterViewModel* octaveRange() const { return controls.octaveRange; }
    AUParameterViewModel* gate() const { return controls.gate; }
    AUParameterViewModel* retrigger() const { return controls.retrigger; }

private:
    // Groups the six pointers so the constructor can pass them all to makeParameterControls in one
    // call.
    struct Controls {
        // Each pointer starts null and is filled in the constructor, before any QML can read the
        // CONSTANT properties.
        AUParameterViewModel* mode = nullptr;
        AUParameterViewModel* sync = nullptr;
        AUParameterViewModel* offset = nullptr;
        AUParameterViewModel* octaveRange = nullptr;
        AUParameterViewModel* gate = nullptr;
        // Exposed as the retrigger property and bound to the module's retrig parameter.
        AUParameterViewModel* retrigger = nullptr;
    } controls;
};

} // namespace vemo
