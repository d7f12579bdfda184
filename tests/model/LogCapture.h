#pragma once

// Collects the Qt log messages written while it lives, in place of printing them.

#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace vemo::test {

class LogCapture {
public:
    LogCapture() {
        current = this;
        previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture() {
        qInstallMessageHandler(previous);
        current = nullptr;
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Every message so far, each as "<category>: <text>".
    QStringList messages() const {
        QMutexLocker locker(&mutex);
        return lines;
    }
    /// The messages that contain the text.
    QStringList containing(const QString& text) const { return messages().filter(text); }

private:
    static void handle(QtMsgType, const QMessageLogContext& context, const QString& text) {
        if (current == nullptr) return;
        QMutexLocker locker(&current->mutex);
        current->lines.append(QString::fromUtf8(context.category ? context.category : "") +
                              QStringLiteral(": ") + text);
    }

    static inline LogCapture* current = nullptr;
    QtMessageHandler previous = nullptr;
    mutable QMutex mutex;
    QStringList lines;
};

} // namespace vemo::test
