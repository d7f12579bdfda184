#pragma once

#include "VemoLibrary/controls/DialRing.h"
#include "VemoLibrary/controls/ParameterSliderBase.h"

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QPolygonF>
#include <QRectF>

namespace vemo {

/// Every number a slider or dial view draws with, in the control's own coordinates (its cell,
/// origin top left, y down; angles in degrees, 0° right, clockwise):
///
/// - sliders: the track, the fill from the leading end (a vertical slider of a zero-symmetric
///   value fills from the centre) and the handle, a value-coloured ring with a centre dot whose
///   edge touches the track's ends at 0 and 1;
/// - dials: the face, the centre dot, the pointer and the value arc (from the top for a
///   zero-symmetric value), and the connector bar of an attached dial;
/// - the modulation display: a thin bar beside a slider's handle, never under it, or an arc on
///   a ring just outside the dial, from the value to the modulated position (clamped to
///   0...1). pullModulation() polls the view model's provider once per display frame.
class ParameterSliderGeometry : public ParameterSliderBase {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(double width READ width NOTIFY layoutChanged)
    Q_PROPERTY(double height READ height NOTIFY layoutChanged)
    Q_PROPERTY(bool isDial READ isDial NOTIFY layoutChanged)
    Q_PROPERTY(bool isHorizontal READ isHorizontal NOTIFY layoutChanged)
    Q_PROPERTY(bool isVertical READ isVertical NOTIFY layoutChanged)

    Q_PROPERTY(QRectF trackRect READ trackRect NOTIFY layoutChanged)
    Q_PROPERTY(double trackRadius READ trackRadius NOTIFY layoutChanged)
    Q_PROPERTY(double fillRadius READ fillRadius NOTIFY layoutChanged)
    Q_PROPERTY(double handleDiameter READ handleDiameter NOTIFY layoutChanged)
    Q_PROPERTY(double handleInnerDiameter READ handleInnerDiameter NOTIFY layoutChanged)
    Q_PROPERTY(double handleDotDiameter READ handleDotDiameter NOTIFY layoutChanged)
    Q_PROPERTY(QRectF fillRect READ fillRect NOTIFY valueGeometryChanged)
    /// The handle's outer circle.
    Q_PROPERTY(QRectF handleRect READ handleRect NOTIFY valueGeometryChanged)

    /// The dial's face.
    Q_PROPERTY(QRectF dialRect READ dialRect NOTIFY layoutChanged)
    Q_PROPERTY(double ringThickness READ ringThickness NOTIFY layoutChanged)
    /// The value arc's mid radius, around the face's centre.
    Q_PROPERTY(double ringRadius READ ringRadius NOTIFY layoutChanged)
    Q_PROPERTY(QPointF centre READ centre NOTIFY layoutChanged)
    Q_PROPERTY(double centreDotDiameter READ centreDotDiameter NOTIFY layoutChanged)
    Q_PROPERTY(double pointerWidth READ pointerWidth NOTIFY layoutChanged)
    /// From the centre to the face's edge.
    Q_PROPERTY(double pointerLength READ pointerLength NOTIFY layoutChanged)
    Q_PROPERTY(double pointerAngle READ pointerAngle NOTIFY valueGeometryChanged)
    /// The rotation about the centre of a pointer drawn straight down from it: 36° + v × 288°.
    Q_PROPERTY(double pointerRotation READ pointerRotation NOTIFY valueGeometryChanged)
    Q_PROPERTY(double valueArcStart READ valueArcStart NOTIFY valueGeometryChanged)
    Q_PROPERTY(double valueArcSweep READ valueArcSweep NOTIFY valueGeometryChanged)
    /// The value arc as a polyline at the ring's mid radius (none while it is empty).
    Q_PROPERTY(QList<QPolygonF> valueArcRuns READ valueArcRuns NOTIFY valueGeometryChanged)
    /// Empty unless the dial is attached.
    Q_PROPERTY(QRectF connectorRect READ connectorRect NOTIFY layoutChanged)

    Q_PROPERTY(QRectF modulationBar READ modulationBar NOTIFY modulationChanged)
    Q_PROPERTY(double modulationBarRadius READ modulationBarRadius NOTIFY layoutChanged)
    Q_PROPERTY(double modulationRingRadius READ modulationRingRadius NOTIFY layoutChanged)
    Q_PROPERTY(double modulationThickness READ modulationThickness NOTIFY layoutChanged)
    Q_PROPERTY(double modulationArcStart READ modulationArcStart NOTIFY modulationChanged)
    Q_PROPERTY(double modulationArcSweep READ modulationArcSweep NOTIFY modulationChanged)
    Q_PROPERTY(QList<QPolygonF> modulationArcRuns READ modulationArcRuns NOTIFY modulationChanged)

public:
    explicit ParameterSliderGeometry(QObject* parent = nullptr);

    double width() const { return measures().cell.width(); }
    double height() const { return measures().cell.height(); }
    bool isDial() const { return vemo::isDial(sliderType()); }
    bool isHorizontal() const { return sliderType() == ParameterSliderType::horizontal; }
    bool isVertical() const { return sliderType() == ParameterSliderType::vertical; }

    QRectF trackRect() const;
    double trackRadius() const { return 0.25 * normalHandleWidth(); }
    double fillRadius() const { return 0.125 * unitLength(); }
    double handleDiameter() const { return normalHandleWidth(); }
    double handleInnerDiameter() const { return normalHandleWidth() - 0.5 * smallHandleWidth(); }
    double handleDotDiameter() const { return smallHandleWidth(); }
    QRectF fillRect() const;
    QRectF handleRect() const;

    QRectF dialRect() const;
    double ringThickness() const { return measures().ringThickness; }
    double ringRadius() const;
    QPointF centre() const { return {width() / 2.0, height() / 2.0}; }
    double centreDotDiameter() const { return 0.375 * unitLength(); }
    double pointerWidth() const { return thinLineThickness(); }
    double pointerLength() const { return measures().dialDiameter / 2.0; }
    double pointerAngle() const { return dialAngle(position()); }
    double pointerRotation() const { return pointerAngle() - 90.0; }
    /// The value arc in the face's own square.
    DialRing::Arc valueArc() const;
    double valueArcStart() const { return valueArc().from; }
    double valueArcSweep() const { return valueArc().sweep(); }
    QList<QPolygonF> valueArcRuns() const { return runsOf(valueArc()); }
    QRectF connectorRect() const { return measures().connector; }

    /// Polls the modulation for one display frame; its figures change only when it moved.
    Q_INVOKABLE void pullModulation();
    /// The modulation last polled.
    double modulation() const { return lastModulation; }
    /// The bar of a slider: 0.125 u thick, from the handle's far edge to the modulated position
    /// when the modulation raises the value, from there to the handle's near edge when it
    /// lowers it; zero length without modulation. A horizontal bar's centre is
    /// 1 − 0.75 u points below the track's centre line (above it), a vertical one's
    /// 0.75 u − 1 points right of it.
    QRectF modulationBar() const;
    double modulationBarRadius() const { return 0.0625 * unitLength(); }
    double modulationRingRadius() const;
    double modulationThickness() const { return 0.125 * unitLength(); }
    /// The arc on the modulation ring, between the value and the modulated position.
    DialRing::Arc modulationArc() const;
    double modulationArcStart() const { return modulationArc().from; }
    double modulationArcSweep() const { return modulationArc().sweep(); }
    QList<QPolygonF> modulationArcRuns() const { return runsOf(modulationArc()); }

Q_SIGNALS:
    void layoutChanged();
    void valueGeometryChanged();
    void modulationChanged();

private:
    static QList<QPolygonF> runsOf(const DialRing::Arc& arc) {
        return arc.isEmpty() ? QList<QPolygonF>() : QList<QPolygonF>{arc.polyline()};
    }
    double position() const;
    bool isSymmetric() const { return model && model->isZeroSymmetrical(); }
    void announceLayout();
    void observeParameter();

    /// The view model whose value changes are followed.
    QPointer<ParameterViewModel> observed;
    double lastModulation = 0.0;
};

} // namespace vemo
