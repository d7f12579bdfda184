#pragma once

#include <QString>
#include <QStringList>
#include <QtMessageHandler>

#include <mutex>

namespace vemo::test {

/// Records every warning, critical and fatal message Qt sends while it lives (QML warnings and
/// binding loops included), except the few known lines of the offscreen platform that say
/// nothing about our views. Debug and info messages go on to the previous handler.
class MessageCatcher {
public:
    MessageCatcher();
    ~MessageCatcher();
    MessageCatcher(const MessageCatcher&) = delete;
    MessageCatcher& operator=(const MessageCatcher&) = delete;

    /// The messages recorded so far, and forgets them.
    QStringList take();
    /// Whether the message is known noise of a headless run.
    static bool isAllowed(const QString& message);

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

    std::mutex mutex;
    QStringList recorded;
    QtMessageHandler previous = nullptr;
};

} // namespace vemo::test
