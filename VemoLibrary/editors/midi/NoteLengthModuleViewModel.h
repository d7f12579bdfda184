/*
 * Exposes the Note Length controls to QML. lengthOrOffset chooses Length or Offset from Sync's
 * selected index on every read, and it is re-notified through Sync's index signal.
 */
#pragma once

#include "VemoLibrary/controls/AUParameterViewModel.h"
#include "VemoLibrary/main/ModuleViewModel.h"

namespace vemo {

/// The Note Length editor's model: Trigger, Sync and the length. Main thread only.
class NoteLengthModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* trigger READ trigger CONSTANT)
    Q_PROPERTY(AUParameterViewModel* sync READ sync CONSTANT)
    Q_PROPERTY(AUParameterViewModel* length READ length CONSTANT)
    Q_PROPERTY(AUParameterViewModel* offset READ offset CONSTANT)
    /// The length the kernel uses: Length while Sync is "Free", else Offset.
    Q_PROPERTY(
        AUParameterViewModel* lengthOrOffset READ lengthOrOffset NOTIFY lengthOrOffsetChanged)

public:
    explicit NoteLengthModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* trigger() const { return controls.trigger; }
    AUParameterViewModel* sync() const { return controls.sync; }
    AUParameterViewModel* length() const { return controls.length; }
    AUParameterViewModel* offset() const { return controls.offset; }
    // Index 0 gives Length and any other index gives Offset, so index 2 gives Offset; the
    // constructor sets Sync with new, so it is not null here.
    AUParameterViewModel* lengthOrOffset() const {
        return controls.sync->selectedIndex() == 0 ? controls.length : controls.offset;
    }

Q_SIGNALS:
    void lengthOrOffsetChanged();

private:
    // Null until the constructor creates each control with this model as the QObject parent, which
    // owns them.
    struct Controls {
        AUParameterViewModel* trigger = nullptr;
        AUParameterViewModel* sync = nullptr;
        AUParameterViewModel* length = nullptr;
        AUParameterViewModel* offset = nullptr;
    } controls;
};

} // namespace vemo
