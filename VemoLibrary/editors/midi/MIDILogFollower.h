#pragma once

#include "VemoLibrary/editors/midi/MIDILoggerModuleViewModel.h"

#include <QObject>
#include <QPointer>
#include <QtQmlIntegration/qqmlintegration.h>

namespace vemo {

/// The MIDI Logger console's frame step: drains the log and tells whether the newest row must be
/// brought into view, which is whenever the newest id differs from the previous frame's, except
/// on the console's first frame (a quiet log stays where the user left it). Main thread only.
class MIDILogFollower : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(MIDILoggerModuleViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY
                   viewModelChanged)

public:
    explicit MIDILogFollower(QObject* parent = nullptr) : QObject(parent) {}

    MIDILoggerModuleViewModel* viewModel() const { return model; }
    void setViewModel(MIDILoggerModuleViewModel* viewModel) {
        if (model == viewModel) return;
        model = viewModel;
        hasFrame = false;
        Q_EMIT viewModelChanged();
    }

    /// Pulls the log; true when the view must scroll the newest row into view.
    Q_INVOKABLE bool frame() {
        if (!model) return false;
        const int id = model->pullItems();
        const bool follow = hasFrame && id != previousID && id > 0;
        hasFrame = true;
        previousID = id;
        return follow;
    }

Q_SIGNALS:
    void viewModelChanged();

private:
    QPointer<MIDILoggerModuleViewModel> model;
    bool hasFrame = false;
    int previousID = 0;
};

} // namespace vemo
