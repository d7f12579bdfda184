#include "tests/qml/support/MessageCatcher.h"

#include "VemoLibrary/quick/ViewHost.h"

#include <atomic>

namespace vemo::test {

namespace {

/// The catcher messages go to; one at a time, as the handler itself is process-wide.
std::atomic<MessageCatcher*> active{nullptr};

} // namespace

MessageCatcher::MessageCatcher() {
    MessageCatcher* expected = nullptr;
    if (!active.compare_exchange_strong(expected, this))
        qFatal("Only one MessageCatcher may record at a time");
    previous = qInstallMessageHandler(&MessageCatcher::handle);
}

MessageCatcher::~MessageCatcher() {
    qInstallMessageHandler(previous);
    active.store(nullptr);
}

QStringList MessageCatcher::take() {
    const std::lock_guard lock(mutex);
    QStringList messages;
    messages.swap(recorded);
    return messages;
}

bool MessageCatcher::isAllowed(const QString& message) {
    // The short commented list of a headless run's own lines.
    return ViewHost::isHeadlessNoise(message);
}

void MessageCatcher::handle(QtMsgType type, const QMessageLogContext& context,
                            const QString& message) {
    MessageCatcher* catcher = active.load();
    const bool counts = type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg;
    if (catcher != nullptr && counts && !isAllowed(message)) {
        const std::lock_guard lock(catcher->mutex);
        catcher->recorded.append(message);
    }
    if (catcher != nullptr && catcher->previous != nullptr)
        catcher->previous(type, context, message);
}

} // namespace vemo::test
