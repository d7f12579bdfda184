#pragma once

#include "platform/audiounit/model/MainThread.h"

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace vemo {

/// Runs f on the main thread (directly when already there, else as a blocking queued call) and
/// returns its result; an exception f throws is thrown again on the calling thread instead of
/// escaping into the main event loop.
template <class F> auto callOnMainThread(F&& f) -> std::invoke_result_t<F> {
    using R = std::invoke_result_t<F>;
    if (isMainThread()) return std::forward<F>(f)();
    std::exception_ptr failure;
    if constexpr (std::is_void_v<R>) {
        runOnMainThread([&] {
            try {
                f();
            } catch (...) {
                failure = std::current_exception();
            }
        });
        if (failure) std::rethrow_exception(failure);
    } else {
        std::optional<R> result;
        runOnMainThread([&] {
            try {
                result.emplace(f());
            } catch (...) {
                failure = std::current_exception();
            }
        });
        if (failure) std::rethrow_exception(failure);
        return std::move(*result);
    }
}

} // namespace vemo
