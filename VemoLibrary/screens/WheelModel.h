#pragma once

#include "VemoLibrary/controls/ControlMeasures.h"

#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace vemo {

/// The logic of one wheel of the keyboard strip: a vertical capsule track with a round thumb,
/// position 0 at the bottom to 1 at the top. A drag anywhere on the wheel moves the thumb by
/// how far the finger moved since the drag began (the whole travel, H − 2u·s points, is exactly
/// 1), so the thumb never jumps to the finger. The wheel knows nothing of MIDI: it reports its
/// position through `changed`. The pitch wheel (`resetsToMiddle`) rests at 0.5 and springs
/// back there on release; the modulation wheel stays where it is left.
///
/// Input in the wheel's own coordinates: the press only records the start; each move then
/// reports, even when the clamped position did not move; the release (or a cancel) reports
/// once more, after springing back.
class WheelModel : public ControlMeasures {
    Q_OBJECT
    QML_ELEMENT

    /// The wheel's size factor s: 1, or 1.45 beside expanded keys.
    Q_PROPERTY(double widthScale READ widthScale WRITE setWidthScale NOTIFY geometryChanged)
    /// The track's height H in points.
    Q_PROPERTY(double height READ height WRITE setHeight NOTIFY geometryChanged)
    Q_PROPERTY(
        bool resetsToMiddle READ resetsToMiddle WRITE setResetsToMiddle NOTIFY geometryChanged)

    /// The position, 0 ... 1.
    Q_PROPERTY(double value READ value NOTIFY valueChanged)
    /// A drag is under way (the thumb shows the touched colour).
    Q_PROPERTY(bool isDragging READ isDragging NOTIFY isDraggingChanged)
    /// The whole touch area: s × t wide.
    Q_PROPERTY(double frameWidth READ frameWidth NOTIFY geometryChanged)
    /// The track: 2u·s wide.
    Q_PROPERTY(double trackWidth READ trackWidth NOTIFY geometryChanged)
    /// The thumb's square frame: 2u·s − u/8.
    Q_PROPERTY(double thumbDiameter READ thumbDiameter NOTIFY geometryChanged)
    /// The thumb's outline: u/8.
    Q_PROPERTY(double thumbLineWidth READ thumbLineWidth NOTIFY geometryChanged)
    /// The thumb frame's top edge: centred on the track, moved up by (value − 0.5)(H − 2u·s).
    Q_PROPERTY(double thumbY READ thumbY NOTIFY valueChanged)

public:
    explicit WheelModel(QObject* parent = nullptr);

    double widthScale() const { return scale; }
    void setWidthScale(double widthScale);
    double height() const { return trackHeight; }
    void setHeight(double height);
    bool resetsToMiddle() const { return resets; }
    void setResetsToMiddle(bool resetsToMiddle);

    double value() const { return position; }
    bool isDragging() const { return startValue.has_value(); }
    double frameWidth() const { return scale * touchTarget(); }
    double trackWidth() const { return 2.0 * unitLength() * scale; }
    double thumbDiameter() const { return trackWidth() - unitLength() / 8.0; }
    double thumbLineWidth() const { return unitLength() / 8.0; }
    double thumbY() const;

    /// The wheel appears: the pitch wheel goes to 0.5 without reporting.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void press(double x, double y);
    Q_INVOKABLE void move(double x, double y);
    Q_INVOKABLE void release(double x, double y);
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void geometryChanged();
    void valueChanged();
    void isDraggingChanged();
    /// The position, for the keyboard's pitch bend or modulation wheel.
    void changed(double value);

private:
    double travel() const { return trackHeight - trackWidth(); }
    void setValue(double value);
    void end();

    double scale = 1.0;
    double trackHeight = 0.0;
    bool resets = false;
    double position = 0.0;
    std::optional<double> startValue;
    double startY = 0.0;
};

} // namespace vemo
