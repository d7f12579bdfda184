/*
 * Computes the page selector's strip from its titles, selection, hidden index and width. Every
 * setter emits layoutChanged only on a real change, and changes of the unit length or touch target
 * emit it too. Every derived property is recomputed from the fields on each read. shownIndices
 * drops the hidden page only while it is the selected one; itemWidth divides the width among the
 * pages shown, and shownItems places them left to right.
 */
#include "VemoLibrary/screens/PageSelectorViewModel.h"

#include <QVariantMap>

#include <cmath>

namespace vemo {

PageSelectorViewModel::PageSelectorViewModel(QObject* parent) : ControlMeasures(parent) {
    connect(this, &ControlMeasures::unitLengthChanged, this, &PageSelectorViewModel::layoutChanged);
    connect(this, &ControlMeasures::touchTargetChanged, this,
            &PageSelectorViewModel::layoutChanged);
}

void PageSelectorViewModel::setTitles(const QStringList& titles) {
    if (pageTitles == titles) return;
    pageTitles = titles;
    Q_EMIT layoutChanged();
}

void PageSelectorViewModel::setSelectedIndex(int index) {
    if (selected == index) return;
    selected = index;
    Q_EMIT layoutChanged();
}

void PageSelectorViewModel::setHiddenIndex(int index) {
    // Any negative index becomes -1, so setting "none" again in another form emits nothing.
    if (index < 0) index = -1;
    if (hidden == index) return;
    hidden = index;
    Q_EMIT layoutChanged();
}

void PageSelectorViewModel::setWidth(double width) {
    // Non-finite widths are ignored and the last finite one is kept.
    if (!std::isfinite(width) || stripWidth == width) return;
    stripWidth = width;
    Q_EMIT layoutChanged();
}

void PageSelectorViewModel::setZoomScalingFactor(double factor) {
    if (!std::isfinite(factor) || zoom == factor) return;
    zoom = factor;
    Q_EMIT layoutChanged();
}

QList<int> PageSelectorViewModel::shownIndices() const {
    QList<int> indices;
    for (int i = 0; i < pageTitles.size(); ++i)
        if (!(isHiddenNow() && i == hidden)) indices.append(i);
    return indices;
}

double PageSelectorViewModel::itemWidth() const {
    const qsizetype shown = shownIndices().size();
    // Example: 600 points over 4 shown pages gives 150 each. With none shown the result is 0
    // rather than a division by zero.
    return shown > 0 ? stripWidth / static_cast<double>(shown) : 0.0;
}

QVariantList PageSelectorViewModel::shownItems() const {
    QVariantList items;
    const double w = itemWidth();
    double x = 0.0;
    for (const int index : shownIndices()) {
        items.append(QVariantMap{{QStringLiteral("index"), index},
                                 {QStringLiteral("title"), pageTitles[index]},
                                 {QStringLiteral("isSelected"), index == selected},
                                 {QStringLiteral("x"), x}});
        // x advances per shown button, not per page index, so the buttons close up over a hidden
        // page.
        x += w;
    }
    return items;
}

bool PageSelectorViewModel::isHighlightVisible() const {
    return !isHiddenNow() && selected >= 0 && selected < pageTitles.size();
}

double PageSelectorViewModel::highlightX() const {
    // The highlight is placed by the selected index among all pages. It is visible only while no
    // page is hidden, and then that index equals the page's position in the strip.
    return isHighlightVisible() ? itemWidth() * selected : 0.0;
}

void PageSelectorViewModel::select(int index) {
    // An out-of-range tap is ignored. A tap on the already selected page changes nothing here but
    // still emits pageSelected.
    if (index < 0 || index >= pageTitles.size()) return;
    setSelectedIndex(index);
    Q_EMIT pageSelected(index);
}

} // namespace vemo
