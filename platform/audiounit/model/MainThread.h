#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <optional>
#include <type_traits>
#include <utility>

namespace vemo {

/// True on the thread of the application object (or when there is none).
inline bool isMainThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app == nullptr || QThread::currentThread() == app->thread();
}

/// Runs f on the main thread and returns its result: directly when already there, else as a
/// blocking queued call. Never call it from a thread the main thread may be waiting for; it
/// blocks until the main event loop runs the call.
template <class F> auto runOnMainThread(F&& f) -> std::invoke_result_t<F> {
    using R = std::invoke_result_t<F>;
    if (isMainThread()) return std::forward<F>(f)();
    if constexpr (std::is_void_v<R>) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::forward<F>(f),
                                  Qt::BlockingQueuedConnection);
    } else {
        std::optional<R> result;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&] { result.emplace(f()); },
            Qt::BlockingQueuedConnection);
        return std::move(*result);
    }
}

/// Queues f to run later on the main thread, even when called there.
template <class F> void postToMainThread(F&& f) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::forward<F>(f),
                              Qt::QueuedConnection);
}

} // namespace vemo
