/*
 * Works out where a lane's module strip scrolls. The lane's saved offset and revealed module, read
 * when the lane is set, combine with the widths and the revealed place's geometry in the static
 * contentX rule, and any change among them signals geometryChanged. stopFollowing and didScroll
 * report back to the lane.
 */
#include "VemoLibrary/main/ModuleStripScroll.h"

#include <algorithm>
#include <cmath>

namespace vemo {

double ModuleStripScroll::contentX(double viewportWidth, double contentWidth, double startOffset,
                                   std::optional<Span> revealed) {
    // Any non-finite width or offset gives the strip's start, 0.
    if (!std::isfinite(viewportWidth) || !std::isfinite(contentWidth) ||
        !std::isfinite(startOffset))
        return 0;
    const double farthest = std::max(contentWidth - viewportWidth, 0.0);
    double x = std::clamp(startOffset, 0.0, farthest);
    if (revealed && std::isfinite(revealed->start) && std::isfinite(revealed->end)) {
        // Example: with viewport 300, content 1000, start 100 and span 500 to 600, farthest is
        // 700. The span fits but ends past 400, so x becomes 600 − 300 = 300. A span wider than
        // the viewport, or one starting left of x, aligns its start instead.
        if (revealed->end - revealed->start >= viewportWidth || revealed->start < x)
            x = revealed->start;
        else if (revealed->end > x + viewportWidth)
            x = revealed->end - viewportWidth;
    }
    return std::clamp(x, 0.0, farthest);
}

void ModuleStripScroll::setLane(QObject* lane) {
    auto* model = qobject_cast<LaneViewModel*>(lane);
    if (laneModel == model) return;
    laneModel = model;
    start = model != nullptr ? model->stripOffset() : 0;
    revealed = model != nullptr ? model->revealedModule() : -1;
    Q_EMIT laneChanged();
    Q_EMIT geometryChanged();
}

void ModuleStripScroll::setViewportWidth(double width) {
    if (viewport == width) return;
    viewport = width;
    Q_EMIT geometryChanged();
}

void ModuleStripScroll::setContentWidth(double width) {
    if (content == width) return;
    content = width;
    Q_EMIT geometryChanged();
}

void ModuleStripScroll::setRevealedPlace(QQuickItem* revealedPlace) {
    if (place == revealedPlace) return;
    // The old place's connections go first, so its moves stop driving this strip.
    QObject::disconnect(placeX);
    QObject::disconnect(placeWidth);
    place = revealedPlace;
    if (place) {
        placeX = connect(place, &QQuickItem::xChanged, this, &ModuleStripScroll::geometryChanged);
        placeWidth =
            connect(place, &QQuickItem::widthChanged, this, &ModuleStripScroll::geometryChanged);
    }
    Q_EMIT geometryChanged();
}

std::optional<ModuleStripScroll::Span> ModuleStripScroll::revealedSpan() const {
    if (revealed < 0 || !place) return std::nullopt;
    const double left = place->x();
    // The last module's span runs on to the strip's end: the "+" button stays in view with it.
    const bool isLast =
        laneModel && revealed == static_cast<int>(laneModel->laneModules().size()) - 1;
    return Span{left, isLast ? std::max(content, left + place->width()) : left + place->width()};
}

double ModuleStripScroll::contentX() const {
    return contentX(viewport, content, start, revealedSpan());
}

void ModuleStripScroll::stopFollowing() {
    // The lane forgets its revealed module on every call, even once following has already stopped.
    if (laneModel) laneModel->forgetRevealedModule();
    if (!following) return;
    following = false;
    Q_EMIT isFollowingChanged();
}

void ModuleStripScroll::didScroll(double x) {
    if (laneModel) laneModel->setStripOffset(x);
}

} // namespace vemo
