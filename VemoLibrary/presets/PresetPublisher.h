#pragma once

#include "VemoLibrary/model/VemoError.h"

#include <QObject>

#include <optional>

namespace vemo {

/// How the preset store tells the user interface of changes and of failures nobody could be
/// handed. Subscribers that touch the interface connect with Qt::QueuedConnection.
class PresetPublisher : public QObject {
    Q_OBJECT

public:
    /// Made on another thread (a unit built on a host's thread), it moves to the main thread.
    explicit PresetPublisher(QObject* parent = nullptr);

    /// The latest error published, none at first; a subscriber reads it when it connects.
    const std::optional<VemoError>& error() const { return latestError; }

    void sendUpdate() { Q_EMIT updateSubject(); }
    void sendError(const VemoError& error);

Q_SIGNALS:
    /// Lists, the selected group or the selected preset changed.
    void updateSubject();
    /// A failure of work whose caller could not take an error.
    void errorSubject(const vemo::VemoError& error);

private:
    std::optional<VemoError> latestError;
};

} // namespace vemo
