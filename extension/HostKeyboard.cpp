#include "extension/HostKeyboard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>

namespace vemo {

namespace {

/// Set in the type of an event that a client sent (XSendEvent) rather than the X server.
constexpr uint8_t sentEventFlag = 0x80;

xcb_connection_t* displayConnection() {
    const auto* x11 = qGuiApp != nullptr
                          ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                          : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_window_t inputFocus(xcb_connection_t* connection) {
    xcb_get_input_focus_reply_t* reply =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    const xcb_window_t focus = reply != nullptr ? reply->focus : xcb_window_t{XCB_NONE};
    std::free(reply);
    return focus;
}

bool windowExists(xcb_connection_t* connection, xcb_window_t window) {
    xcb_generic_error_t* error = nullptr;
    std::free(xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), &error));
    const bool exists = error == nullptr;
    std::free(error);
    return exists;
}

} // namespace

HostKeyboard::HostKeyboard(QQuickWindow& shown, WId host, bool activateWithPointer)
    : window(&shown), windowId(static_cast<uint32_t>(shown.winId())),
      hostId(static_cast<uint32_t>(host)), activateWithPointer(activateWithPointer) {
    QCoreApplication::instance()->installNativeEventFilter(this);
    shown.installEventFilter(this);
    connect(&shown, &QQuickWindow::activeFocusItemChanged, this, &HostKeyboard::followEditing);
    connect(&shown, &QWindow::activeChanged, this, [this] {
        // Editing ends with the window's place: coming back must not resume it (and take the
        // keyboard from wherever the user went).
        if (window && !window->isActive()) dropTextFocus();
    });
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) {
        if (focus == nullptr && pointerInside) activate();
    });
}

HostKeyboard::~HostKeyboard() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
    if (window) window->removeEventFilter(this);
    if (editedField) editedField->removeEventFilter(this);
    if (holding) giveKeyboardBack();
}

bool HostKeyboard::isEditingText() const {
    const QQuickItem* item = window ? window->activeFocusItem() : nullptr;
    if (item == nullptr || !item->hasActiveFocus() || !item->isEnabled() || !item->isVisible())
        return false;
    if (!item->inherits("QQuickTextInput") && !item->inherits("QQuickTextEdit")) return false;
    return !item->property("readOnly").toBool();
}

bool HostKeyboard::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || !window) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const uint8_t kind = event->response_type & ~sentEventFlag;
    if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE) return false;
    const auto* key = static_cast<const xcb_key_press_event_t*>(message);
    if (key->event != windowId || isEditingText()) return false;
    // The X server gave it to the window because the pointer is over it: the host's. One the
    // host sent has been the host's already.
    xcb_connection_t* connection = displayConnection();
    if ((event->response_type & sentEventFlag) == 0 && connection != nullptr) {
        xcb_key_press_event_t forwarded = *key;
        forwarded.response_type = kind;
        forwarded.event = hostId;
        forwarded.child = XCB_NONE;
        xcb_send_event(connection, 0, hostId, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&forwarded));
        xcb_flush(connection);
    }
    return true;
}

bool HostKeyboard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window.data()) {
        if (event->type() == QEvent::Enter) {
            pointerInside = true;
            activate();
        } else if (event->type() == QEvent::Leave) {
            pointerInside = false;
        } else if (event->type() == QEvent::MouseButtonPress ||
                   event->type() == QEvent::MouseButtonRelease) {
            followClick(static_cast<const QMouseEvent&>(*event));
        }
    } else if (watched == editedField.data()) {
        // A key a window shortcut takes (Escape clears the search) reaches the field only as
        // the override that asks it first.
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
            followKey(static_cast<const QKeyEvent&>(*event));
    }
    return false;
}

void HostKeyboard::followClick(const QMouseEvent& event) {
    if (event.type() == QEvent::MouseButtonPress) {
        QQuickItem* field = isEditingText() ? window->activeFocusItem() : nullptr;
        const bool outside =
            field != nullptr && !field->contains(field->mapFromScene(event.scenePosition()));
        pressedOutside = outside ? field : nullptr;
        return;
    }
    if (!pressedOutside || event.buttons() != Qt::NoButton) return;
    // Once the click is complete: giving the keyboard back takes the window's place among the
    // host's, which would cancel a click still under way (picking a search result).
    endEditingLater(pressedOutside);
    pressedOutside = nullptr;
}

void HostKeyboard::endEditingLater(QQuickItem* field) {
    QMetaObject::invokeMethod(
        this,
        [this, edited = QPointer<QQuickItem>(field)] {
            if (window && edited && window->activeFocusItem() == edited) dropTextFocus();
        },
        Qt::QueuedConnection);
}

void HostKeyboard::followKey(const QKeyEvent& event) {
    const int key = event.key();
    const bool oneLine = editedField->inherits("QQuickTextInput");
    if (key != Qt::Key_Escape && !(oneLine && (key == Qt::Key_Return || key == Qt::Key_Enter)))
        return;
    // Once the key has done its work (a name entry submits and goes, a search stays).
    endEditingLater(editedField);
}

void HostKeyboard::activate() {
    // The window sits in a foreign one: Qt activates it for itself, without the X input focus.
    if (activateWithPointer && window && window->isVisible() &&
        QGuiApplication::focusWindow() != window)
        window->requestActivate();
}

void HostKeyboard::dropTextFocus() {
    if (!window) return;
    if (QQuickItem* focused = window->contentItem()->scopedFocusItem()) focused->setFocus(false);
}

void HostKeyboard::followEditing() {
    const bool editing = isEditingText();
    QQuickItem* field = editing ? window->activeFocusItem() : nullptr;
    if (field != editedField) {
        if (editedField) editedField->removeEventFilter(this);
        editedField = field;
        if (field != nullptr) field->installEventFilter(this);
    }
    if (editing && !holding)
        takeKeyboard();
    else if (!editing && holding)
        giveKeyboardBack();
}

void HostKeyboard::takeKeyboard() {
    xcb_connection_t* connection = displayConnection();
    if (connection == nullptr) return;
    holding = true;
    previousFocus = inputFocus(connection);
    if (previousFocus == windowId) previousFocus = hostId;
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, windowId, XCB_CURRENT_TIME);
    xcb_flush(connection);
}

void HostKeyboard::giveKeyboardBack() {
    holding = false;
    xcb_connection_t* connection = displayConnection();
    // The user gave the keyboard to another window meanwhile: it stays there.
    if (connection == nullptr || inputFocus(connection) != windowId) return;
    xcb_window_t target = previousFocus;
    if (target != XCB_NONE && target != XCB_INPUT_FOCUS_POINTER_ROOT &&
        !windowExists(connection, target))
        target = hostId;
    std::free(xcb_request_check(
        connection,
        xcb_set_input_focus_checked(connection, XCB_INPUT_FOCUS_PARENT, target, XCB_CURRENT_TIME)));
}

} // namespace vemo
