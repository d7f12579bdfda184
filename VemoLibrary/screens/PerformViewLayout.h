#pragma once

#include "VemoLibrary/controls/ControlMeasures.h"

#include <QList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace vemo {

/// Where the perform strip and its slots stand, in points, from the theme's unit length u and
/// touch target t and the window's measures:
///
/// - the strip is 5.625u + t high while a slot is assigned and takes no height while none is;
/// - each slot is a dial under its title button, with a gap of u/2 on either side;
/// - the row of slots starts after max(a, u/2) − u/2 and ends before max(b, u/2) − u/2, where
///   a is the leading safe-area inset (0 while the preset browser, which already covers it, is
///   shown) and b the trailing one;
/// - the row is centred across at least max(W − browser width, 16u), the visible lane area,
///   and scrolls sideways when it is wider than that. Eight slots take 48u plus the insets, so
///   the row stays within the theme's 60u maximum of the strip without a limit of its own.
class PerformViewLayout : public ControlMeasures {
    Q_OBJECT
    QML_ELEMENT

    /// The number of assigned slots.
    Q_PROPERTY(int slotCount READ slotCount WRITE setSlotCount NOTIFY layoutChanged)
    Q_PROPERTY(double windowWidth READ windowWidth WRITE setWindowWidth NOTIFY layoutChanged)
    /// The preset browser's width, 0 while it is hidden.
    Q_PROPERTY(double presetBrowserWidth READ presetBrowserWidth WRITE setPresetBrowserWidth NOTIFY
                   layoutChanged)
    Q_PROPERTY(bool isPresetBrowserVisible READ isPresetBrowserVisible WRITE setPresetBrowserVisible
                   NOTIFY layoutChanged)
    Q_PROPERTY(double leadingInset READ leadingInset WRITE setLeadingInset NOTIFY layoutChanged)
    Q_PROPERTY(double trailingInset READ trailingInset WRITE setTrailingInset NOTIFY layoutChanged)

    Q_PROPERTY(double height READ height NOTIFY layoutChanged)
    /// The gap above the slots: u/8.
    Q_PROPERTY(double topGap READ topGap NOTIFY layoutChanged)
    /// One slot's control: a dial under its title button.
    Q_PROPERTY(double slotWidth READ slotWidth NOTIFY layoutChanged)
    Q_PROPERTY(double slotHeight READ slotHeight NOTIFY layoutChanged)
    /// The row of slots with its gaps and insets.
    Q_PROPERTY(double rowWidth READ rowWidth NOTIFY layoutChanged)
    /// The scrolled content: the row, centred in at least the visible lane area.
    Q_PROPERTY(double contentWidth READ contentWidth NOTIFY layoutChanged)
    /// The left edge of each slot's control in the content, in slot order.
    Q_PROPERTY(QList<double> slotPositions READ slotPositions NOTIFY layoutChanged)

public:
    explicit PerformViewLayout(QObject* parent = nullptr);

    int slotCount() const { return count; }
    void setSlotCount(int slotCount);
    double windowWidth() const { return window; }
    void setWindowWidth(double width);
    double presetBrowserWidth() const { return browser; }
    void setPresetBrowserWidth(double width);
    bool isPresetBrowserVisible() const { return browserVisible; }
    void setPresetBrowserVisible(bool visible);
    double leadingInset() const { return leading; }
    void setLeadingInset(double inset);
    double trailingInset() const { return trailing; }
    void setTrailingInset(double inset);

    double height() const;
    double topGap() const { return unitLength() / 8.0; }
    double slotWidth() const;
    double slotHeight() const;
    double rowWidth() const;
    double contentWidth() const;
    QList<double> slotPositions() const;

Q_SIGNALS:
    void layoutChanged();

private:
    void setMeasure(double& field, double value);
    double leadingGap() const;
    double trailingGap() const;

    int count = 0;
    double window = 0.0;
    double browser = 0.0;
    bool browserVisible = false;
    double leading = 0.0;
    double trailing = 0.0;
};

} // namespace vemo
