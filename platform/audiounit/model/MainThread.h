#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

// ThreadSanitizer cannot see the locks inside Qt, which is not built with it: to it, a queued call
// from another thread hands its data over unsynchronised. Each hand-over is announced to it
// instead, so that what a caller wrote before queuing counts as seen by the call, and what a
// blocking call wrote as seen by the caller it releases. In other builds the announcements are
// nothing.
#if defined(__SANITIZE_THREAD__)
#define VEMO_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VEMO_THREAD_SANITIZER 1
#endif
#endif

#ifdef VEMO_THREAD_SANITIZER
extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);
#endif

namespace vemo {

namespace handover {
/// What the calling thread wrote so far is handed over through `token`.
inline void publish([[maybe_unused]] void* token) {
#ifdef VEMO_THREAD_SANITIZER
    __tsan_release(token);
#endif
}
/// What was published through `token` is seen from here on.
inline void receive([[maybe_unused]] void* token) {
#ifdef VEMO_THREAD_SANITIZER
    __tsan_acquire(token);
#endif
}
} // namespace handover

/// f wrapped for a queued call to another thread: what the caller wrote before is seen by f.
template <class F> auto handedOver(F&& f) {
#ifdef VEMO_THREAD_SANITIZER
    auto token = std::make_shared<char>();
    handover::publish(token.get());
    return [token, f = std::forward<F>(f)]() mutable {
        handover::receive(token.get());
        return f();
    };
#else
    return std::forward<F>(f);
#endif
}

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
    // The caller waits, so its frame names the hand-over both ways.
    char token = 0;
    if constexpr (std::is_void_v<R>) {
        handover::publish(&token);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [&] {
                handover::receive(&token);
                f();
                handover::publish(&token);
            },
            Qt::BlockingQueuedConnection);
        handover::receive(&token);
    } else {
        // Made before the hand-over, so that the call's write to it is ordered after.
        std::optional<R> result;
        handover::publish(&token);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [&] {
                handover::receive(&token);
                result.emplace(f());
                handover::publish(&token);
            },
            Qt::BlockingQueuedConnection);
        handover::receive(&token);
        return std::move(*result);
    }
}

/// Queues f to run later on the main thread, even when called there.
template <class F> void postToMainThread(F&& f) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), handedOver(std::forward<F>(f)),
                              Qt::QueuedConnection);
}

} // namespace vemo
