#pragma once

#include "VemoLibrary/controls/FunctionGraphViewModel.h"
#include "VemoLibrary/main/ModuleViewModel.h"

namespace vemo {

/// The DC Blocker editor's model: the cutoff frequency, the DC level line that the picture polls
/// four times a second, and the two fixed curves of the picture: one period of a sine and the
/// (dashed) zero line.
class DCBlockerModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* frequency READ frequency CONSTANT)
    Q_PROPERTY(FunctionGraphViewModelBase* sineWave READ sineWave CONSTANT)
    Q_PROPERTY(FunctionGraphViewModelBase* zeroLine READ zeroLine CONSTANT)

public:
    /// Unit lengths from the zero line to the sine's peaks (less one line thickness).
    static constexpr double halfHeight = 3.5;

    explicit DCBlockerModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* frequency() const { return frequencyModel; }
    FunctionGraphViewModelBase* sineWave() const { return sine; }
    FunctionGraphViewModelBase* zeroLine() const { return zero; }

    /// The level as the line shows it: clamped to −1...1, a level that is not a number as −1.
    static double shownLevel(double level);
    /// The line's offset from the zero line, y down: (3.5 u − line thickness) × the shown level,
    /// so a positive offset lies below the zero line.
    static double indicatorOffset(double level, double unitLength, double lineThickness) {
        return (halfHeight * unitLength - lineThickness) * shownLevel(level);
    }
    /// One poll of the kernel's DC level; without a record the last one stays (0 at first).
    Q_INVOKABLE double pullIndicatorOffset(double unitLength, double lineThickness);

private:
    AUParameterViewModel* frequencyModel;
    FunctionGraphViewModelBase* sine;
    FunctionGraphViewModelBase* zero;
    double lastLevel = 0.0;
};

} // namespace vemo
