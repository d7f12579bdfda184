#pragma once

#include "VemoLibrary/controls/ListAUParameterViewModel.h"
#include "VemoLibrary/main/ModuleViewModel.h"
#include "core/kernels/modulation/SimpleLFOModuleParameters.h"

#include <QStringList>

namespace vemo {

/// The Simple LFO editor's model: Waveform, Sync, Rate and Offset, which of Rate and Offset the
/// rate dial acts on (with its values), and the kernel's output on a 0 ... 1 scale for the
/// value indicator, pulled once per displayed frame.
class SimpleLFOModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* waveform READ waveform CONSTANT)
    Q_PROPERTY(AUParameterViewModel* sync READ sync CONSTANT)
    Q_PROPERTY(AUParameterViewModel* rate READ rate CONSTANT)
    Q_PROPERTY(AUParameterViewModel* offset READ offset CONSTANT)
    /// Rate while Sync is "Free", Offset otherwise.
    Q_PROPERTY(AUParameterViewModel* rateOrOffset READ rateOrOffset NOTIFY rateOrOffsetChanged)
    Q_PROPERTY(QStringList rateDefaultValues READ rateDefaultValues NOTIFY rateOrOffsetChanged)
    /// The latest output, 0 ... 1 (bipolar shapes centred at 0.5); 0.5 until the kernel answers.
    Q_PROPERTY(double value READ value NOTIFY valueChanged)

public:
    explicit SimpleLFOModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* waveform() const { return waveformModel; }
    AUParameterViewModel* sync() const { return syncModel; }
    AUParameterViewModel* rate() const { return rateModel; }
    AUParameterViewModel* offset() const { return offsetModel; }
    AUParameterViewModel* rateOrOffset() const;
    QStringList rateDefaultValues() const;
    double value() const { return latest; }

    /// Copies the kernel's latest output (main thread, once per displayed frame); a missing
    /// or non-finite record keeps the last value.
    Q_INVOKABLE void pullValue();

Q_SIGNALS:
    void rateOrOffsetChanged();
    void valueChanged();

private:
    ListAUParameterViewModel<SimpleLFOModuleParameterWaveformItem>* const waveformModel =
        new ListAUParameterViewModel<SimpleLFOModuleParameterWaveformItem>(this);
    AUParameterViewModel* const syncModel = new AUParameterViewModel(this);
    AUParameterViewModel* const rateModel = new AUParameterViewModel(this);
    AUParameterViewModel* const offsetModel = new AUParameterViewModel(this);
    double latest = 0.5;
};

} // namespace vemo
