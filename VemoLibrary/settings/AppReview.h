#pragma once

#include "VemoLibrary/settings/ReviewPrompt.h"
#include "VemoLibrary/settings/UserSetting.h"

#include <QDateTime>

namespace vemo {

/// Asks for the store's review at most once in ten days, at moments when the user has just
/// finished something (a preset saved or exported, a help sheet or the guide closed). Nothing
/// is shown here: the request goes to the installed ReviewPrompt, and is counted. The
/// date of the last request is shared by the application and the plug-in through the settings.
///
/// Main thread only; callers post the request there and do not wait.
class AppReview {
public:
    /// More than this many seconds must have passed since the last request.
    static constexpr qint64 requestInterval = 864000;

    AppReview() = delete;

    /// Requests a review when more than ten days have passed since the last request and a
    /// window exists, then stores the moment; without a window it prints a debug line and
    /// stores nothing, so the next call tries again.
    static void requestReview();

    /// "AppReview.requestDate"; the distant past (an invalid date) when none is stored.
    static UserSetting<QDateTime>& requestDate();
    static void setReviewPrompt(ReviewPrompt prompt);
    /// How many requests were made in this process.
    static qsizetype requestCount();
};

} // namespace vemo
