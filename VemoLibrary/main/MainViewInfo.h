#pragma once

#include <QObject>
#include <QtQmlIntegration/qqmlintegration.h>

namespace vemo {

/// The state of the window that most views read. For now the one flag the parameter controls
/// set: views that begin a text entry ask the window to hide the on-screen musical keyboard
/// while the typing keyboard is up; the window clears it when the typing keyboard hides.
class MainViewInfo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The window's state is made by its view controller")

    Q_PROPERTY(bool shouldHideMusicalKeyboardDuringTyping READ shouldHideMusicalKeyboardDuringTyping
                   WRITE setShouldHideMusicalKeyboardDuringTyping NOTIFY
                       shouldHideMusicalKeyboardDuringTypingChanged)

public:
    explicit MainViewInfo(QObject* parent = nullptr) : QObject(parent) {}

    bool shouldHideMusicalKeyboardDuringTyping() const { return hideDuringTyping; }
    void setShouldHideMusicalKeyboardDuringTyping(bool shouldHide) {
        if (hideDuringTyping == shouldHide) return;
        hideDuringTyping = shouldHide;
        Q_EMIT shouldHideMusicalKeyboardDuringTypingChanged();
    }

Q_SIGNALS:
    void shouldHideMusicalKeyboardDuringTypingChanged();

private:
    bool hideDuringTyping = false;
};

} // namespace vemo
