#pragma once

#include "VemoLibrary/controls/AUParameterViewModel.h"
#include "VemoLibrary/controls/DragTapGesture.h"
#include "VemoLibrary/controls/FunctionGraphViewModel.h"
#include "VemoLibrary/editors/audio/CompressorTransfer.h"

#include <QObject>
#include <QPointer>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace vemo {

/// The Compressor's transfer pad: the static curve of its threshold, ratio, knee and make-up,
/// input −50...0 dB left to right, output 0 dB at the top to −50 dB at the bottom, sampled once
/// every two points of the pad; a drag moves threshold (horizontally) and ratio (upward raises
/// it) from where they stood at the press, one pad side sweeping each whole range, clamped; a
/// double tap resets both to their defaults without touch or release.
///
/// Fed by the pad's one mouse area with positions in the pad's coordinates; every tap is also a
/// drag of no movement. A cancel ends the drag like a release and counts as no tap.
class CompressorPadModel : public QObject, public DragTapGesture {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(vemo::AUParameterViewModel* threshold READ threshold WRITE setThreshold NOTIFY
                   parametersChanged)
    Q_PROPERTY(vemo::AUParameterViewModel* ratio READ ratio WRITE setRatio NOTIFY parametersChanged)
    Q_PROPERTY(vemo::AUParameterViewModel* knee READ knee WRITE setKnee NOTIFY parametersChanged)
    Q_PROPERTY(
        vemo::AUParameterViewModel* makeUp READ makeUp WRITE setMakeUp NOTIFY parametersChanged)
    /// The pad's side in points.
    Q_PROPERTY(double size READ size WRITE setSize NOTIFY sizeChanged)
    /// The curve to draw with x 0...1 across the pad and y in dB, −50 at the bottom, 0 at the top.
    Q_PROPERTY(FunctionGraphViewModelBase* transferCurve READ transferCurve CONSTANT)
    /// A drag is in progress: the curve takes the touched colour.
    Q_PROPERTY(bool isDragging READ isDragging NOTIFY isDraggingChanged)

public:
    static constexpr double lowestLevel = -50.0;

    explicit CompressorPadModel(QObject* parent = nullptr);

    AUParameterViewModel* threshold() const { return thresholdModel; }
    void setThreshold(AUParameterViewModel* parameter);
    AUParameterViewModel* ratio() const { return ratioModel; }
    void setRatio(AUParameterViewModel* parameter);
    AUParameterViewModel* knee() const { return kneeModel; }
    void setKnee(AUParameterViewModel* parameter);
    AUParameterViewModel* makeUp() const { return makeUpModel; }
    void setMakeUp(AUParameterViewModel* parameter);
    double size() const { return side; }
    void setSize(double size);
    FunctionGraphViewModelBase* transferCurve() const { return curve; }
    bool isDragging() const { return thresholdStartValue.has_value(); }

    /// The curve of the four view models' current values.
    CompressorTransfer transfer() const;

    Q_INVOKABLE void press(double x, double y) { DragTapGesture::press(x, y); }
    Q_INVOKABLE void move(double x, double y) { DragTapGesture::move(x, y); }
    Q_INVOKABLE void release(double x, double y) { DragTapGesture::release(x, y); }
    Q_INVOKABLE void cancel() { DragTapGesture::cancel(); }

Q_SIGNALS:
    void parametersChanged();
    void sizeChanged();
    void isDraggingChanged();

private:
    void setParameter(QPointer<AUParameterViewModel>& field, AUParameterViewModel* parameter);
    void dragChanged(QPointF translation) override;
    void dragEnded() override;
    void doubleTap() override;

    QPointer<AUParameterViewModel> thresholdModel;
    QPointer<AUParameterViewModel> ratioModel;
    QPointer<AUParameterViewModel> kneeModel;
    QPointer<AUParameterViewModel> makeUpModel;
    double side = 0.0;
    FunctionGraphViewModel<CompressorTransfer>* curve;
    std::optional<double> thresholdStartValue;
    std::optional<double> ratioStartValue;
};

} // namespace vemo
