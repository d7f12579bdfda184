#pragma once

#include "VemoLibrary/controls/ListAUParameterViewModel.h"
#include "VemoLibrary/main/ModuleViewModel.h"
#include "core/kernels/audio/DigitalDelayModuleParameters.h"

namespace vemo {

/// The Digital Delay editor's model: Mode, Sync, Time, Offset, the two cuts, Feedback and Mix,
/// which of Time and Offset the delay-time dial shows, and the kernel's clip report.
class DigitalDelayModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* sync READ sync CONSTANT)
    Q_PROPERTY(AUParameterViewModel* mode READ mode CONSTANT)
    Q_PROPERTY(AUParameterViewModel* time READ time CONSTANT)
    Q_PROPERTY(AUParameterViewModel* offset READ offset CONSTANT)
    Q_PROPERTY(AUParameterViewModel* lowCut READ lowCut CONSTANT)
    Q_PROPERTY(AUParameterViewModel* highCut READ highCut CONSTANT)
    Q_PROPERTY(AUParameterViewModel* feedback READ feedback CONSTANT)
    Q_PROPERTY(AUParameterViewModel* mix READ mix CONSTANT)
    /// Time while Sync is "Free", Offset otherwise.
    Q_PROPERTY(AUParameterViewModel* timeOrOffset READ timeOrOffset NOTIFY timeOrOffsetChanged)

public:
    explicit DigitalDelayModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* sync() const { return syncControl; }
    AUParameterViewModel* mode() const { return modeControl; }
    AUParameterViewModel* time() const { return timeControl; }
    AUParameterViewModel* offset() const { return offsetControl; }
    AUParameterViewModel* lowCut() const { return lowCutControl; }
    AUParameterViewModel* highCut() const { return highCutControl; }
    AUParameterViewModel* feedback() const { return feedbackControl; }
    AUParameterViewModel* mix() const { return mixControl; }
    AUParameterViewModel* timeOrOffset() const;

    /// 1 when the kernel's latest measuring period hard-clipped the feedback signal, else 0
    /// (also when the kernel answers nothing). Asked by the Clip light ten times a second.
    Q_INVOKABLE double clipValue() const;

Q_SIGNALS:
    void timeOrOffsetChanged();

private:
    AUParameterViewModel* const syncControl = new AUParameterViewModel(this);
    ListAUParameterViewModel<DigitalDelayModuleParameterModeItem>* const modeControl =
        new ListAUParameterViewModel<DigitalDelayModuleParameterModeItem>(this);
    AUParameterViewModel* const timeControl = new AUParameterViewModel(this);
    AUParameterViewModel* const offsetControl = new AUParameterViewModel(this);
    AUParameterViewModel* const lowCutControl = new AUParameterViewModel(this);
    AUParameterViewModel* const highCutControl = new AUParameterViewModel(this);
    AUParameterViewModel* const feedbackControl = new AUParameterViewModel(this);
    AUParameterViewModel* const mixControl = new AUParameterViewModel(this);
};

} // namespace vemo
