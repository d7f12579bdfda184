#pragma once

#include "VemoLibrary/controls/ControlMeasures.h"

namespace vemo {

/// Every number the three toggles draw, from the unit length u and the state: the circular
/// toggle's ring and dot, the phase toggle's pad, circle and stroke, and the piano key's
/// outline and fill. Sizes that follow the state are 0 while off, so an animated size grows
/// and shrinks the mark. Outer sizes include the whole stroke width.
class ToggleGeometry : public ControlMeasures {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool isOn READ isOn WRITE setOn NOTIFY geometryChanged)

    /// The stroke of the ring, the phase circle and the key outline: u / 8.
    Q_PROPERTY(double strokeWidth READ strokeWidth NOTIFY geometryChanged)
    /// The ring's outer diameter and the disc under it: a normal handle (1.5 u).
    Q_PROPERTY(double ringDiameter READ normalHandleWidth NOTIFY geometryChanged)
    /// The dot: two small handles (0.75 u) when on, 0 when off.
    Q_PROPERTY(double dotDiameter READ dotDiameter NOTIFY geometryChanged)
    /// Height of the title above the circle (`top` layout): half a touch target.
    Q_PROPERTY(double titleHeight READ titleHeight NOTIFY geometryChanged)
    /// Height of a title line beside the circle: u.
    Q_PROPERTY(double titleLineHeight READ unitLength NOTIFY geometryChanged)
    /// Height of the titled column (`top` layout, phase toggle): 4 u.
    Q_PROPERTY(double titledHeight READ titledHeight NOTIFY geometryChanged)
    /// A title's width when the caller gives none: 4 u.
    Q_PROPERTY(double defaultTitleWidth READ titledHeight NOTIFY geometryChanged)

    /// The phase toggle's rounded pad: 2 u square, corner radius u / 2.
    Q_PROPERTY(double phasePadSize READ phasePadSize NOTIFY geometryChanged)
    Q_PROPERTY(double phasePadRadius READ phasePadRadius NOTIFY geometryChanged)
    /// Its circle's outer diameter: u and the stroke.
    Q_PROPERTY(double phaseCircleDiameter READ phaseCircleDiameter NOTIFY geometryChanged)
    /// The square the diagonal stroke crosses: 1.25 u.
    Q_PROPERTY(double phaseStrokeBox READ phaseStrokeBox NOTIFY geometryChanged)

    /// The key's outline, outer size: 1.75 u by 2.5 u, corner radius u / 2.
    Q_PROPERTY(double keyOuterWidth READ keyOuterWidth NOTIFY geometryChanged)
    Q_PROPERTY(double keyOuterHeight READ keyOuterHeight NOTIFY geometryChanged)
    Q_PROPERTY(double keyRadius READ phasePadRadius NOTIFY geometryChanged)
    /// The key's face under the outline: the outline's path, 1.625 u by 2.375 u.
    Q_PROPERTY(double keyWidth READ keyWidth NOTIFY geometryChanged)
    Q_PROPERTY(double keyHeight READ keyHeight NOTIFY geometryChanged)
    /// The key's fill: 1.125 u by 1.875 u when on, 0 by 0 when off; corner radius u / 4.
    Q_PROPERTY(double keyFillWidth READ keyFillWidth NOTIFY geometryChanged)
    Q_PROPERTY(double keyFillHeight READ keyFillHeight NOTIFY geometryChanged)
    Q_PROPERTY(double keyFillRadius READ keyFillRadius NOTIFY geometryChanged)

public:
    explicit ToggleGeometry(QObject* parent = nullptr);

    bool isOn() const { return on; }
    void setOn(bool isOn);

    double strokeWidth() const { return 0.125 * unitLength(); }
    double dotDiameter() const { return on ? 2.0 * smallHandleWidth() : 0.0; }
    double titleHeight() const { return 0.5 * touchTarget(); }
    double titledHeight() const { return 4.0 * unitLength(); }
    double phasePadSize() const { return 2.0 * unitLength(); }
    double phasePadRadius() const { return 0.5 * unitLength(); }
    double phaseCircleDiameter() const { return unitLength() + strokeWidth(); }
    double phaseStrokeBox() const { return 1.25 * unitLength(); }
    double keyOuterWidth() const { return 1.75 * unitLength(); }
    double keyOuterHeight() const { return 2.5 * unitLength(); }
    double keyWidth() const { return keyOuterWidth() - strokeWidth(); }
    double keyHeight() const { return keyOuterHeight() - strokeWidth(); }
    double keyFillWidth() const { return on ? keyWidth() - 0.5 * unitLength() : 0.0; }
    double keyFillHeight() const { return on ? keyHeight() - 0.5 * unitLength() : 0.0; }
    double keyFillRadius() const { return 0.25 * unitLength(); }

Q_SIGNALS:
    void geometryChanged();

private:
    bool on = false;
};

} // namespace vemo
