#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <QWindow>

#include <cstdint>

class QKeyEvent;
class QMouseEvent;
class QQuickItem;
class QQuickWindow;

namespace vemo {

/// The keyboard of a plug-in window that sits inside a host's X window: the host keeps it.
///
/// Key presses the X server gives the window (the pointer is over it) go on to the host's window,
/// so the host's own shortcuts work wherever the pointer is; key presses the host itself sends
/// the window (some hosts hand plug-ins what they do not use) end here, so that no key goes
/// round between the two. Only while one of the window's text fields is edited does the window
/// take the keyboard (the X input focus) and keep its key presses; when the editing ends, it
/// gives the keyboard back to where it was, unless the user has moved it meanwhile. The editing
/// ends after a click anywhere outside the field (picking a search result, say), and once the
/// field has taken an Escape, or a Return in a one-line field: a field that stays on screen (the
/// preset search) would otherwise keep the host's keys for good.
///
/// With `activateWithPointer` (a host without a Qt application of its own) the window is made
/// the Qt application's active window when the pointer enters it, without taking the X input
/// focus, so that its text fields can be edited and Qt never asks the host for the keyboard when
/// the window is clicked (an XEMBED focus request that GTK hosts refuse with a warning). In a
/// host with a Qt application, which window is active stays the host's business, as its
/// shortcuts follow it. Losing that place ends any editing.
///
/// Main thread only; installed for the window's lifetime.
class HostKeyboard : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    /// `host` is the X window the plug-in's window sits in.
    HostKeyboard(QQuickWindow& window, WId host, bool activateWithPointer);
    ~HostKeyboard() override;
    HostKeyboard(const HostKeyboard&) = delete;
    HostKeyboard& operator=(const HostKeyboard&) = delete;

    /// Whether one of the window's text fields is being edited.
    bool isEditingText() const;
    /// Whether the window holds the X input focus for an edited text field.
    bool holdsKeyboard() const { return holding; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followEditing();
    void takeKeyboard();
    void giveKeyboardBack();
    /// Makes the window the application's active one (no X input focus is taken).
    void activate();
    /// Ends the editing of whatever text field has the focus.
    void dropTextFocus();
    /// A press or release the window is about to deliver: a click outside the edited field
    /// ends the editing.
    void followClick(const QMouseEvent& event);
    /// A key the edited field is about to take, which may end the editing.
    void followKey(const QKeyEvent& event);
    /// Ends the editing of `field` once the events under way are delivered, if it still has
    /// the focus then.
    void endEditingLater(QQuickItem* field);

    QPointer<QQuickWindow> window;
    /// The text field being edited, whose keys are watched.
    QPointer<QQuickItem> editedField;
    /// The field being edited when a press outside it began.
    QPointer<QQuickItem> pressedOutside;
    uint32_t windowId;
    uint32_t hostId;
    /// Where the X input focus was before the window took it.
    uint32_t previousFocus = 0;
    bool holding = false;
    const bool activateWithPointer;
    bool pointerInside = false;
};

} // namespace vemo
