#pragma once

#include <QDateTime>
#include <QObject>

#include <functional>

namespace vemo {

/// What a review request needs of the platform: the clock, the first connected window, and
/// the store's review request in that window. The window layer installs its window lookup; by
/// default there is no window and nothing is ever shown.
struct ReviewPrompt {
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };
    /// The first connected window, or null.
    std::function<QObject*()> firstWindowScene = [] { return nullptr; };
    /// Asks the platform to show its review request in a window; shows nothing by default.
    std::function<void(QObject* scene)> requestReviewInScene = [](QObject*) {};
};

} // namespace vemo
