#pragma once

#include "VemoLibrary/controls/AUParameterViewModel.h"
#include "VemoLibrary/controls/ControlMeasures.h"
#include "VemoLibrary/controls/DragTapGesture.h"

#include <QPointF>
#include <QPointer>

#include <optional>

namespace vemo {

/// The pad that edits two parameters at once: the handle's horizontal position is the first
/// one's value, its vertical position the second one's (bottom 0, top 1). A drag moves both
/// from where they stood at the press, by the finger's movement over the pad's full width and
/// height; a double tap resets both to their stored defaults. Also every number the pad draws:
/// the handle's centre and the two crosshair lines, kept half a handle inside the edges.
///
/// Fed by the pad's one mouse area with positions in the pad's coordinates; every tap is also a
/// drag of no movement. A cancel ends the drag like a release and counts as no tap.
class XYGesture : public ControlMeasures, public DragTapGesture {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(vemo::AUParameterViewModel* xParameter READ xParameter WRITE setXParameter NOTIFY
                   parametersChanged)
    Q_PROPERTY(vemo::AUParameterViewModel* yParameter READ yParameter WRITE setYParameter NOTIFY
                   parametersChanged)
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY sizeChanged)
    Q_PROPERTY(double height READ height WRITE setHeight NOTIFY sizeChanged)
    /// The x of the vertical line and of the handle's centre.
    Q_PROPERTY(double lineX READ lineX NOTIFY geometryChanged)
    /// The y of the horizontal line and of the handle's centre.
    Q_PROPERTY(double lineY READ lineY NOTIFY geometryChanged)
    Q_PROPERTY(double handleDiameter READ normalHandleWidth NOTIFY geometryChanged)
    Q_PROPERTY(double handleInnerDiameter READ handleInnerDiameter NOTIFY geometryChanged)
    Q_PROPERTY(double handleDotDiameter READ smallHandleWidth NOTIFY geometryChanged)
    Q_PROPERTY(double lineWidth READ thinLineThickness NOTIFY geometryChanged)
    Q_PROPERTY(double cornerRadius READ cornerRadius NOTIFY geometryChanged)
    /// Both parameters are being changed by a gesture: the handle takes the touched colour.
    Q_PROPERTY(bool isHandleTouched READ isHandleTouched NOTIFY isHandleTouchedChanged)

public:
    explicit XYGesture(QObject* parent = nullptr);

    AUParameterViewModel* xParameter() const { return x; }
    void setXParameter(AUParameterViewModel* parameter);
    AUParameterViewModel* yParameter() const { return y; }
    void setYParameter(AUParameterViewModel* parameter);
    double width() const { return w; }
    void setWidth(double width);
    double height() const { return h; }
    void setHeight(double height);

    double lineX() const;
    double lineY() const;
    double handleInnerDiameter() const { return normalHandleWidth() - 0.5 * smallHandleWidth(); }
    double cornerRadius() const { return 0.5 * normalHandleWidth(); }
    bool isHandleTouched() const;

    Q_INVOKABLE void press(double x, double y) { DragTapGesture::press(x, y); }
    Q_INVOKABLE void move(double x, double y) { DragTapGesture::move(x, y); }
    Q_INVOKABLE void release(double x, double y) { DragTapGesture::release(x, y); }
    Q_INVOKABLE void cancel() { DragTapGesture::cancel(); }

Q_SIGNALS:
    void parametersChanged();
    void sizeChanged();
    void geometryChanged();
    void isHandleTouchedChanged();

private:
    void observe(AUParameterViewModel* parameter);
    void dragChanged(QPointF translation) override;
    void dragEnded() override;
    void doubleTap() override;

    QPointer<AUParameterViewModel> x;
    QPointer<AUParameterViewModel> y;
    double w = 0.0;
    double h = 0.0;
    /// The two values at the drag's first change.
    std::optional<QPointF> startValue;
};

} // namespace vemo
