#pragma once

#include "VemoLibrary/grid/PolyphonyViewModel.h"

#include <QObject>
#include <QPointer>
#include <QtQmlIntegration/qqmlintegration.h>

namespace vemo {

/// The window's three sheet requests (about page, user guide, settings), of which at most one is
/// true, and the grid's polyphony model for the toolbar. Main thread.
class MainViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The window's model is made by its view controller")

    Q_PROPERTY(vemo::PolyphonyViewModel* polyphonyViewModel READ polyphonyViewModel CONSTANT)
    Q_PROPERTY(bool isAboutViewPresented READ isAboutViewPresented WRITE setAboutViewPresented
                   NOTIFY isAboutViewPresentedChanged)
    Q_PROPERTY(bool isUserGuidePresented READ isUserGuidePresented WRITE setUserGuidePresented
                   NOTIFY isUserGuidePresentedChanged)
    Q_PROPERTY(bool isSettingsPresented READ isSettingsPresented WRITE setSettingsPresented NOTIFY
                   isSettingsPresentedChanged)

public:
    explicit MainViewModel(PolyphonyViewModel* polyphonyViewModel, QObject* parent = nullptr)
        : QObject(parent), polyphony(polyphonyViewModel) {}

    PolyphonyViewModel* polyphonyViewModel() const { return polyphony; }

    bool isAboutViewPresented() const { return aboutPresented; }
    bool isUserGuidePresented() const { return userGuidePresented; }
    bool isSettingsPresented() const { return settingsPresented; }

    /// Requesting one sheet withdraws the others; writing false only clears the flag.
    void setAboutViewPresented(bool presented) {
        present(&MainViewModel::aboutPresented, presented);
    }
    void setUserGuidePresented(bool presented) {
        present(&MainViewModel::userGuidePresented, presented);
    }
    void setSettingsPresented(bool presented) {
        present(&MainViewModel::settingsPresented, presented);
    }

    /// Clears all three flags when the value about to be written is true; else does nothing.
    Q_INVOKABLE void dismissAll(bool ifPresenting) {
        if (!ifPresenting) return;
        write(&MainViewModel::aboutPresented, false);
        write(&MainViewModel::userGuidePresented, false);
        write(&MainViewModel::settingsPresented, false);
    }

Q_SIGNALS:
    void isAboutViewPresentedChanged();
    void isUserGuidePresentedChanged();
    void isSettingsPresentedChanged();

private:
    using Flag = bool MainViewModel::*;

    void present(Flag flag, bool presented) {
        dismissAll(presented);
        write(flag, presented);
    }

    void write(Flag flag, bool value) {
        if (this->*flag == value) return;
        this->*flag = value;
        if (flag == &MainViewModel::aboutPresented)
            Q_EMIT isAboutViewPresentedChanged();
        else if (flag == &MainViewModel::userGuidePresented)
            Q_EMIT isUserGuidePresentedChanged();
        else
            Q_EMIT isSettingsPresentedChanged();
    }

    QPointer<PolyphonyViewModel> polyphony;
    bool aboutPresented = false;
    bool userGuidePresented = false;
    bool settingsPresented = false;
};

} // namespace vemo
