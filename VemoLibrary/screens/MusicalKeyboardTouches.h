#pragma once

#include <QObject>
#include <QPointer>
#include <QtQmlIntegration/qqmlintegration.h>

#include <map>

namespace vemo {

class MusicalKeyboardLayout;
class MusicalKeyboardModel;

/// The touches on the keyboard's keys. A touch belongs to the key where it started: it plays
/// that key's note when it begins and releases it when it ends or is cancelled, and sliding onto
/// other keys plays nothing. Each touch is tracked on its own, so several keys sound at once.
/// Main thread only.
class MusicalKeyboardTouches : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(vemo::MusicalKeyboardModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(vemo::MusicalKeyboardLayout* layout READ layout WRITE setLayout NOTIFY layoutChanged)

public:
    explicit MusicalKeyboardTouches(QObject* parent = nullptr) : QObject(parent) {}

    MusicalKeyboardModel* model() const { return keyboard; }
    void setModel(MusicalKeyboardModel* model);
    MusicalKeyboardLayout* layout() const { return keyLayout; }
    void setLayout(MusicalKeyboardLayout* layout);

    /// A touch began at that point of the key area (key-area coordinates).
    Q_INVOKABLE void touchBegan(int touchId, double x, double y);
    /// A touch ended or was cancelled.
    Q_INVOKABLE void touchEnded(int touchId);

Q_SIGNALS:
    void modelChanged();
    void layoutChanged();

private:
    QPointer<MusicalKeyboardModel> keyboard;
    QPointer<MusicalKeyboardLayout> keyLayout;
    /// The note of each touch that began on a key.
    std::map<int, int> notes;
};

} // namespace vemo
