#pragma once

#include <QObject>

#include <memory>

class QSocketNotifier;

namespace vemo {

/// Turns SIGTERM and SIGINT (Ctrl+C) into a notice on the main thread, so the application quits
/// the normal way and saves its state. The handler only writes one byte into a socket; the
/// notice is read from it on the main thread. After the first signal the default handling
/// returns, so a second Ctrl+C ends a quit that hangs. One instance at a time.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    /// Puts the default handling back.
    ~TerminationSignals() override;

Q_SIGNALS:
    /// On the main thread, once per signal received while installed.
    void received(int signalNumber);

private:
    void readSignal();

    int sockets[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier;
};

} // namespace vemo
