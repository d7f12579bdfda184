/*
 * Keeps an event filter on the watched item's window while active, and reports presses that land
 * outside the item. follow() is the single place the filter is installed or removed. It runs on
 * every change of item, of `active`, or of the item's window, so the filter moves with the item.
 */
#include "VemoLibrary/controls/OutsidePressWatcher.h"

#include <QMouseEvent>
#include <QQuickWindow>
#include <QTouchEvent>

namespace vemo {

OutsidePressWatcher::~OutsidePressWatcher() {
    if (window) window->removeEventFilter(this);
}

void OutsidePressWatcher::setItem(QQuickItem* item) {
    if (watched == item) return;
    // The old item's windowChanged connection is dropped so that item no longer moves the filter.
    if (watched) disconnect(watched, &QQuickItem::windowChanged, this, nullptr);
    watched = item;
    if (watched) connect(watched, &QQuickItem::windowChanged, this, &OutsidePressWatcher::follow);
    follow();
    Q_EMIT itemChanged();
}

void OutsidePressWatcher::setActive(bool isActive) {
    if (active == isActive) return;
    active = isActive;
    follow();
    Q_EMIT activeChanged();
}

void OutsidePressWatcher::follow() {
    QQuickWindow* wanted = active && watched ? watched->window() : nullptr;
    // The filter sits on at most one window, and an unchanged window keeps its single
    // installation.
    if (window == wanted) return;
    if (window) window->removeEventFilter(this);
    window = wanted;
    if (window) window->installEventFilter(this);
}

bool OutsidePressWatcher::eventFilter(QObject* object, QEvent* event) {
    // Only the window's own events count. An inactive watcher, or one without an item, passes
    // everything through.
    if (object != window || !watched || !active) return false;
    QPointF scenePosition;
    if (event->type() == QEvent::MouseButtonPress) {
        scenePosition = static_cast<QMouseEvent*>(event)->scenePosition();
    } else if (event->type() == QEvent::TouchBegin) {
        const auto* touch = static_cast<QTouchEvent*>(event);
        // A touch begin without points gives no position and is ignored.
        if (touch->points().isEmpty()) return false;
        scenePosition = touch->points().first().scenePosition();
    } else {
        return false;
    }
    // contains() tests in the item's own coordinates, so the scene position is mapped first.
    const QPointF local = watched->mapFromScene(scenePosition);
    if (!watched->contains(local)) Q_EMIT pressedOutside();
    // Returning false lets the press reach its target normally.
    return false;
}

} // namespace vemo
