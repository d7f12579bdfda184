#pragma once

#include "VemoLibrary/controls/ControlMeasures.h"

#include <QStringList>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace vemo {

/// The logic of a page selector: a strip of page titles, one button each, sharing the strip's
/// width equally, with a highlight under the selected page. The pages are the titles of the
/// editor's page type in declaration order; the caller owns the selection and hears each tap
/// through `pageSelected`.
///
/// A page may be named to leave the strip while it is selected (a row of buttons leading away
/// from it): then the others share the whole width and no highlight is drawn. With no page left
/// to show, nothing is drawn.
class PageSelectorViewModel : public ControlMeasures {
    Q_OBJECT
    QML_ELEMENT

    /// The page titles, in order.
    Q_PROPERTY(QStringList titles READ titles WRITE setTitles NOTIFY layoutChanged)
    /// The selected page's index among all pages.
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY layoutChanged)
    /// The page left out while it is selected; -1 for none.
    Q_PROPERTY(int hiddenIndex READ hiddenIndex WRITE setHiddenIndex NOTIFY layoutChanged)
    /// The strip's width in points.
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY layoutChanged)
    Q_PROPERTY(double zoomScalingFactor READ zoomScalingFactor WRITE setZoomScalingFactor NOTIFY
                   layoutChanged)

    /// The buttons: {"index" (among all pages), "title", "isSelected", "x"}.
    Q_PROPERTY(QVariantList shownItems READ shownItems NOTIFY layoutChanged)
    Q_PROPERTY(double itemWidth READ itemWidth NOTIFY layoutChanged)
    /// Some page is shown; without one nothing is drawn.
    Q_PROPERTY(bool hasShownItems READ hasShownItems NOTIFY layoutChanged)
    Q_PROPERTY(bool isHighlightVisible READ isHighlightVisible NOTIFY layoutChanged)
    /// The highlight's left edge: item width × the selected page's index.
    Q_PROPERTY(double highlightX READ highlightX NOTIFY layoutChanged)
    /// The background and the highlight: 1.25u high.
    Q_PROPERTY(double stripHeight READ stripHeight NOTIFY layoutChanged)
    /// The buttons: a touch target high.
    Q_PROPERTY(double buttonHeight READ buttonHeight NOTIFY layoutChanged)
    /// The titles: 15 points × zoom.
    Q_PROPERTY(double fontSize READ fontSize NOTIFY layoutChanged)

public:
    explicit PageSelectorViewModel(QObject* parent = nullptr);

    const QStringList& titles() const { return pageTitles; }
    void setTitles(const QStringList& titles);
    int selectedIndex() const { return selected; }
    void setSelectedIndex(int index);
    int hiddenIndex() const { return hidden; }
    void setHiddenIndex(int index);
    double width() const { return stripWidth; }
    void setWidth(double width);
    double zoomScalingFactor() const { return zoom; }
    void setZoomScalingFactor(double factor);

    /// The indices of the pages the strip shows, in order.
    QList<int> shownIndices() const;
    QVariantList shownItems() const;
    /// 0 when no page is shown.
    double itemWidth() const;
    bool hasShownItems() const { return !shownIndices().isEmpty(); }
    bool isHighlightVisible() const;
    double highlightX() const;
    double stripHeight() const { return 1.25 * unitLength(); }
    double buttonHeight() const { return touchTarget(); }
    double fontSize() const { return 15.0 * zoom; }

    /// A tap on a page's button: selects it (again, when it is the selected one).
    Q_INVOKABLE void select(int index);

Q_SIGNALS:
    void layoutChanged();
    void pageSelected(int index);

private:
    bool isHiddenNow() const { return hidden >= 0 && hidden == selected; }

    QStringList pageTitles;
    int selected = 0;
    int hidden = -1;
    double stripWidth = 0.0;
    double zoom = 1.0;
};

} // namespace vemo
