#pragma once

#include "VemoLibrary/main/ModuleViewModel.h"

#include <QString>

namespace vemo {

/// The Pitch Bend editor's model: the −Range and +Range dials and the bend indicator's state,
/// copied from the kernel's record once per displayed frame: the transposition in force as a
/// signed readout and the share of its direction's range each bar fills.
class PitchBendModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* negativeRange READ negativeRange CONSTANT)
    Q_PROPERTY(AUParameterViewModel* positiveRange READ positiveRange CONSTANT)
    /// The transposition in semitones, signed ("+12.0", "−0.50", "0.00").
    Q_PROPERTY(QString readout READ readout NOTIFY bendChanged)
    /// 0 ... 1 of the upper bar's full height; 0 (no bar) unless bent upwards.
    Q_PROPERTY(double upperBar READ upperBar NOTIFY bendChanged)
    /// 0 ... 1 of the lower bar's full height; 0 (no bar) unless bent downwards.
    Q_PROPERTY(double lowerBar READ lowerBar NOTIFY bendChanged)

public:
    explicit PitchBendModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* negativeRange() const { return negativeRangeModel; }
    AUParameterViewModel* positiveRange() const { return positiveRangeModel; }
    QString readout() const;
    double upperBar() const;
    double lowerBar() const;

    /// Copies the kernel's record (main thread, once per displayed frame); a missing record
    /// keeps the last bend.
    Q_INVOKABLE void pullBend();
    /// Shows a bend: semitones, and that divided by the range of its direction (−1 ... 1; not a
    /// number draws no bar).
    void show(double displayValue, double normalizedValue);

Q_SIGNALS:
    void bendChanged();

private:
    AUParameterViewModel* const negativeRangeModel = new AUParameterViewModel(this);
    AUParameterViewModel* const positiveRangeModel = new AUParameterViewModel(this);
    double semitones = 0.0;
    double normalized = 0.0;
};

} // namespace vemo
