#pragma once

#include "VemoLibrary/main/ModuleViewModel.h"

#include <QVariant>

namespace vemo {

/// The Correlation editor's model: only the power is bound; the scale pulls the kernel's
/// correlation once per display frame, whether the module is on or off.
class CorrelationModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

public:
    /// Unit lengths from the middle of the scale to its +1 and −1 marks.
    static constexpr double markDistance = 7.25;

    explicit CorrelationModuleViewModel(const State& state, QObject* parent = nullptr);

    /// The indicator's vertical offset from the middle of the scale, y down: −7.25 u × the
    /// correlation, unclamped (beyond ±1 it leaves the marks).
    static double indicatorOffset(double correlation, double unitLength) {
        return -markDistance * unitLength * correlation;
    }
    /// One frame: the offset of the kernel's current correlation; undefined (no indicator) when
    /// there is no record or it is not finite.
    Q_INVOKABLE QVariant pullIndicatorOffset(double unitLength) const;
};

} // namespace vemo
