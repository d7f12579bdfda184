/*
 * Exposes the Note Echo controls to QML as constant pointers, plus delayOrOffset, which picks
 * Delay or Offset from Sync's selected index each time it is read. The constructor fills every
 * control before any getter runs, and delayOrOffsetChanged is raised from Sync's index signal.
 */
#pragma once

#include "VemoLibrary/controls/AUParameterViewModel.h"
#include "VemoLibrary/main/ModuleViewModel.h"

namespace vemo {

/// The Note Echo editor's model: Thru, the echo time and the Sync, Repeats, Pitch Ramp and Vel Ramp
/// dials. Main thread only.
class NoteEchoModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* thru READ thru CONSTANT)
    Q_PROPERTY(AUParameterViewModel* sync READ sync CONSTANT)
    Q_PROPERTY(AUParameterViewModel* delay READ delay CONSTANT)
    Q_PROPERTY(AUParameterViewModel* offset READ offset CONSTANT)
    Q_PROPERTY(AUParameterViewModel* repeats READ repeats CONSTANT)
    Q_PROPERTY(AUParameterViewModel* pitchRamp READ pitchRamp CONSTANT)
    Q_PROPERTY(AUParameterViewModel* velocityRamp READ velocityRamp CONSTANT)
    /// The echo time the kernel uses: Delay while Sync is "Free", else Offset.
    Q_PROPERTY(AUParameterViewModel* delayOrOffset READ delayOrOffset NOTIFY delayOrOffsetChanged)

public:
    explicit NoteEchoModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* thru() const { return controls.thru; }
    AUParameterViewModel* sync() const { return controls.sync; }
    AUParameterViewModel* delay() const { return controls.delay; }
    AUParameterViewModel* offset() const { return controls.offset; }
    AUParameterViewModel* repeats() const { return controls.repeats; }
    AUParameterViewModel* pitchRamp() const { return controls.pitchRamp; }
    AUParameterViewModel* velocityRamp() const { return controls.velocityRamp; }
    // Index 0 gives Delay and any other index gives Offset; Sync must be non-null, which the
    // constructor ensures.
    AUParameterViewModel* delayOrOffset() const {
        return controls.sync->selectedIndex() == 0 ? controls.delay : controls.offset;
    }

Q_SIGNALS:
    // Raised only through the connection to Sync's selectedIndexChanged made in the constructor.
    void delayOrOffsetChanged();

private:
    // Each pointer is null until the constructor makes its control with this model as the QObject
    // parent, which then owns it.
    struct Controls {
        AUParameterViewModel* thru = nullptr;
        AUParameterViewModel* sync = nullptr;
        AUParameterViewModel* delay = nullptr;
        AUParameterViewModel* offset = nullptr;
        AUParameterViewModel* repeats = nullptr;
        AUParameterViewModel* pitchRamp = nullptr;
        AUParameterViewModel* velocityRamp = nullptr;
    } controls;
};

} // namespace vemo
