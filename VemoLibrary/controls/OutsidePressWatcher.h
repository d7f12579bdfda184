#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQmlIntegration/qqmlintegration.h>

class QQuickWindow;

namespace vemo {

/// Tells a text field that the user pressed somewhere else in its window, so that typing ends
/// as it does on a touch screen when the user taps elsewhere: while `active`, every press of a
/// mouse button or touch outside `item` reports pressedOutside(). The press itself still goes
/// where it was aimed.
class OutsidePressWatcher : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QQuickItem* item READ item WRITE setItem NOTIFY itemChanged)
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)

public:
    explicit OutsidePressWatcher(QObject* parent = nullptr) : QObject(parent) {}
    ~OutsidePressWatcher() override;

    QQuickItem* item() const { return watched; }
    void setItem(QQuickItem* item);
    bool isActive() const { return active; }
    void setActive(bool isActive);

Q_SIGNALS:
    void pressedOutside();
    void itemChanged();
    void activeChanged();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    /// Installs the filter on the item's window while active, removes it otherwise.
    void follow();

    QPointer<QQuickItem> watched;
    QPointer<QQuickWindow> window;
    bool active = false;
};

} // namespace vemo
