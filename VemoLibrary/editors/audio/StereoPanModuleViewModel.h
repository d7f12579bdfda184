#pragma once

#include "VemoLibrary/main/ModuleViewModel.h"
#include "core/kernels/audio/StereoLevelModuleParameters.h"

namespace vemo {

/// The Stereo Pan editor's model: pan and spread, and the wedge of the panner graph, the arc
/// between where the kernel places the left and the right channel on the upper half circle.
/// Angles are in degrees, 0° right, clockwise in view coordinates (y down): position −1 sits
/// at −180° (hard left), 0 at −90° (top) and +1 at 0° (hard right).
class StereoPanModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* pan READ pan CONSTANT)
    Q_PROPERTY(AUParameterViewModel* spread READ spread CONSTANT)
    /// The left channel's angle, where the wedge's arc starts.
    Q_PROPERTY(double wedgeStartAngle READ wedgeStartAngle NOTIFY wedgeChanged)
    /// From the left channel's angle to the right one's, never negative.
    Q_PROPERTY(double wedgeSweepAngle READ wedgeSweepAngle NOTIFY wedgeChanged)

public:
    explicit StereoPanModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* pan() const { return panModel; }
    AUParameterViewModel* spread() const { return spreadModel; }
    double wedgeStartAngle() const { return startAngle; }
    double wedgeSweepAngle() const { return sweepAngle; }

    /// Reads the kernel's positions once per display frame. Without a record, or with a
    /// position that is not finite, the wedge stays as it was.
    Q_INVOKABLE void pullPositions();
    /// Takes the positions of a record: each clamped to −1...1, the right never left of the left.
    void setPositions(const StereoPanModuleData& data);

    /// The angle of a stereo position (−1...1) in degrees: (p − 1) × 90.
    static double angle(double position);

Q_SIGNALS:
    void wedgeChanged();

private:
    AUParameterViewModel* panModel;
    AUParameterViewModel* spreadModel;
    double startAngle = -90.0;
    double sweepAngle = 0.0;
};

} // namespace vemo
