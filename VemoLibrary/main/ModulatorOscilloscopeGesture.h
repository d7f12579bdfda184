#pragma once

#include "VemoLibrary/controls/ControlMeasures.h"
#include "VemoLibrary/controls/DragTapGesture.h"
#include "VemoLibrary/controls/ParameterViewModel.h"

#include <QPointer>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace vemo {

/// Dragging across a modulator's scope edits two of its parameters at once: across the
/// trace's width (240 samples at the zoom) spans the whole range of `rate`, up the trace's
/// height (7.75 u) the whole range of `depth`. Both follow every move from where they stood at
/// the press, so dragging back retraces the same values. A double tap sets both to their
/// defaults at once. Fed by the scope's one mouse area; a cancel ends the drag where it is.
class ModulatorOscilloscopeGesture : public ControlMeasures, public DragTapGesture {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(vemo::ParameterViewModel* rate READ rate WRITE setRate NOTIFY parametersChanged)
    Q_PROPERTY(vemo::ParameterViewModel* depth READ depth WRITE setDepth NOTIFY parametersChanged)
    Q_PROPERTY(double zoomScalingFactor READ zoomScalingFactor WRITE setZoomScalingFactor NOTIFY
                   zoomScalingFactorChanged)
    Q_PROPERTY(bool isDragging READ isDragging NOTIFY isDraggingChanged)

public:
    explicit ModulatorOscilloscopeGesture(QObject* parent = nullptr);

    ParameterViewModel* rate() const { return rateModel; }
    void setRate(ParameterViewModel* rate);
    ParameterViewModel* depth() const { return depthModel; }
    void setDepth(ParameterViewModel* depth);
    double zoomScalingFactor() const { return zoom; }
    void setZoomScalingFactor(double zoom);
    bool isDragging() const { return rateStart.has_value(); }

    Q_INVOKABLE void press(double x, double y) { DragTapGesture::press(x, y); }
    Q_INVOKABLE void move(double x, double y) { DragTapGesture::move(x, y); }
    Q_INVOKABLE void release(double x, double y) { DragTapGesture::release(x, y); }
    Q_INVOKABLE void cancel() { DragTapGesture::cancel(); }

Q_SIGNALS:
    void parametersChanged();
    void zoomScalingFactorChanged();
    void isDraggingChanged();

private:
    void dragChanged(QPointF translation) override;
    void dragEnded() override;
    void doubleTap() override;

    QPointer<ParameterViewModel> rateModel;
    QPointer<ParameterViewModel> depthModel;
    double zoom = 1.0;
    std::optional<double> rateStart;
    std::optional<double> depthStart;
};

} // namespace vemo
