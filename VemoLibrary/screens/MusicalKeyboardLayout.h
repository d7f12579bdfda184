#pragma once

#include "VemoLibrary/controls/ControlMeasures.h"

#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <vector>

namespace vemo {

/// The measures of the on-screen keyboard strip and of its keys, in points, from the theme's
/// unit length u, touch target t, corner radius and zoom:
///
/// - keys w = t wide and h = 3.75u high (2t and 7.5u when expanded); the strip 2h + t high;
/// - the wheels, their spacer and the velocity control only when the window offers more than
///   30u; both wheels 2h + t − 0.5u high;
/// - the key area: 11 octave blocks side by side, each a row of black keys over a row of white
///   keys, all of one size, a black key standing over the boundary of its two white neighbours;
///   block k holds the notes 12k to 12k + 11, block 10 ends at note 127 (G).
///
/// It also places the key area's scroll position: the block the model names at the leading
/// edge, but never past the end of the keys.
class MusicalKeyboardLayout : public ControlMeasures {
    Q_OBJECT
    QML_ELEMENT

    /// The theme's zoom factor (1 at 100 %); the fonts scale with it.
    Q_PROPERTY(double zoomScalingFactor READ zoomScalingFactor WRITE setZoomScalingFactor NOTIFY
                   layoutChanged)
    /// The theme's common corner radius, in points.
    Q_PROPERTY(double commonCornerRadius READ commonCornerRadius WRITE setCommonCornerRadius NOTIFY
                   layoutChanged)
    /// The width the window offers the strip (the model's availableWidth).
    Q_PROPERTY(
        double availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY layoutChanged)
    Q_PROPERTY(bool isExpanded READ isExpanded WRITE setExpanded NOTIFY layoutChanged)
    /// The octave block at the leading edge of the key area, -1 for none (the scroll position
    /// then stays where it was).
    Q_PROPERTY(int octaveIndex READ octaveIndex WRITE setOctaveIndex NOTIFY scrollChanged)
    /// The visible width of the key area.
    Q_PROPERTY(double keyAreaWidth READ keyAreaWidth WRITE setKeyAreaWidth NOTIFY scrollChanged)

    Q_PROPERTY(double keyWidth READ keyWidth NOTIFY layoutChanged)
    Q_PROPERTY(double keyHeight READ keyHeight NOTIFY layoutChanged)
    /// The keys and the control row: 2h + t.
    Q_PROPERTY(double stripHeight READ stripHeight NOTIFY layoutChanged)
    /// The strip with the thin line over it.
    Q_PROPERTY(double totalHeight READ totalHeight NOTIFY layoutChanged)
    /// The velocity control's title button: 3.5u.
    Q_PROPERTY(double velocityLabelWidth READ velocityLabelWidth NOTIFY layoutChanged)
    /// Wheels, their spacer and the velocity control are shown: more than 30u offered.
    Q_PROPERTY(bool showsOptionalControls READ showsOptionalControls NOTIFY layoutChanged)
    Q_PROPERTY(double wheelHeight READ wheelHeight NOTIFY layoutChanged)
    Q_PROPERTY(double wheelWidthScale READ wheelWidthScale NOTIFY layoutChanged)
    /// The fixed gap at the start of the control row: max(8u − 88, 0).
    Q_PROPERTY(double controlRowSpacerWidth READ controlRowSpacerWidth NOTIFY layoutChanged)
    /// The labels of the control row's buttons: 24 points × zoom.
    Q_PROPERTY(double controlFontSize READ controlFontSize NOTIFY layoutChanged)
    /// The names on the C keys: 15 points × zoom.
    Q_PROPERTY(double keyLabelFontSize READ keyLabelFontSize NOTIFY layoutChanged)
    /// Half the gap between neighbouring keys: 0.25u.
    Q_PROPERTY(double keyInset READ keyInset NOTIFY layoutChanged)
    /// The visible corner radius of a key.
    Q_PROPERTY(double keyCornerRadius READ keyCornerRadius NOTIFY layoutChanged)
    /// How far the C names stand above the key's bottom edge.
    Q_PROPERTY(double keyLabelLift READ keyLabelLift NOTIFY layoutChanged)
    /// Every key: {"note", "x", "y", "isBlack", "label" (the C names, else ""),
    /// "accessibleName"}, in key-area coordinates.
    Q_PROPERTY(QVariantList keys READ keys NOTIFY layoutChanged)
    Q_PROPERTY(double contentWidth READ contentWidth NOTIFY layoutChanged)
    /// The key area's horizontal scroll position.
    Q_PROPERTY(double scrollX READ scrollX NOTIFY scrollChanged)

public:
    /// One key of the key area: its note and its cell's top-left corner in key widths and key
    /// heights.
    struct Key {
        int note = 0;
        double column = 0.0;
        int row = 0;
        bool isBlack = false;
    };

    explicit MusicalKeyboardLayout(QObject* parent = nullptr);

    double zoomScalingFactor() const { return zoom; }
    void setZoomScalingFactor(double factor);
    double commonCornerRadius() const { return cornerRadius; }
    void setCommonCornerRadius(double radius);
    double availableWidth() const { return offered; }
    void setAvailableWidth(double width);
    bool isExpanded() const { return expanded; }
    void setExpanded(bool isExpanded);
    int octaveIndex() const { return octave; }
    void setOctaveIndex(int index);
    double keyAreaWidth() const { return viewport; }
    void setKeyAreaWidth(double width);

    double keyWidth() const;
    double keyHeight() const;
    double stripHeight() const;
    double totalHeight() const { return thinLineThickness() + stripHeight(); }
    double velocityLabelWidth() const { return 3.5 * unitLength(); }
    bool showsOptionalControls() const;
    double wheelHeight() const;
    double wheelWidthScale() const { return expanded ? 1.45 : 1.0; }
    double controlRowSpacerWidth() const;
    double controlFontSize() const { return 24.0 * zoom; }
    double keyLabelFontSize() const { return 15.0 * zoom; }
    double keyInset() const;
    double keyCornerRadius() const;
    double keyLabelLift() const;
    QVariantList keys() const;
    double contentWidth() const;
    double scrollX() const { return scroll; }

    /// The 128 keys in note order.
    static const std::vector<Key>& keyTable();
    /// "C-2" for note 0, "C3" for note 60; "" for notes that are no C.
    static QString keyLabel(int note);
    /// The leading edge of an octave block, in key widths.
    static double blockColumn(int octave);
    /// The note whose key holds that point of the key area, or -1 (a gap, or outside).
    Q_INVOKABLE int noteAt(double x, double y) const;

Q_SIGNALS:
    void layoutChanged();
    void scrollChanged();

private:
    void updateScroll();

    double zoom = 1.0;
    double cornerRadius = 4.0;
    double offered = 0.0;
    bool expanded = false;
    int octave = 4;
    double viewport = 0.0;
    double scroll = 0.0;
};

} // namespace vemo
