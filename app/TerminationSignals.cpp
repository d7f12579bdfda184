/*
 * Installs SIGTERM and SIGINT handlers that write the signal number as one byte into one end of a
 * socket pair. A QSocketNotifier on the other end calls readSignal on the main thread, which emits
 * received. The write end is kept in a file-static, so only one instance can be installed at a
 * time.
 */
#include "app/TerminationSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace vemo {

namespace {

/// The socket the handler writes to; -1 while no instance is installed.
volatile sig_atomic_t writeSocket = -1;

constexpr int handledSignals[] = {SIGTERM, SIGINT};

void setHandler(int signalNumber, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // With SA_RESTART, system calls interrupted by the handler restart instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(signalNumber, &action, nullptr);
}

/// Async-signal-safe: one write, errno kept.
void handleSignal(int signalNumber) {
    const int savedErrno = errno;
    const int socket = writeSocket;
    if (socket >= 0) {
        const char byte = static_cast<char>(signalNumber);
        [[maybe_unused]] const ssize_t written = ::write(socket, &byte, 1);
    }
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    // If the pair can't be made, no handler is installed and the signals keep their default
    // handling.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) return;
    notifier = std::make_unique<QSocketNotifier>(sockets[1], QSocketNotifier::Read);
    connect(notifier.get(), &QSocketNotifier::activated, this, &TerminationSignals::readSignal);
    // The write socket is published before the handlers go in, so a handler never sees -1 once it
    // is installed.
    writeSocket = sockets[0];
    for (const int signalNumber : handledSignals) setHandler(signalNumber, handleSignal);
}

TerminationSignals::~TerminationSignals() {
    for (const int signalNumber : handledSignals) setHandler(signalNumber, SIG_DFL);
    writeSocket = -1;
    notifier.reset();
    for (int& socket : sockets) {
        if (socket >= 0) ::close(socket);
        socket = -1;
    }
}

void TerminationSignals::readSignal() {
    char byte = 0;
    if (::read(sockets[1], &byte, 1) != 1) return;
    // A second signal now ends the process at once.
    for (const int signalNumber : handledSignals) setHandler(signalNumber, SIG_DFL);
    Q_EMIT received(static_cast<int>(byte));
}

} // namespace vemo
