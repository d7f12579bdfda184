/*
 * Gates the review request by the stored date of the last request and by whether a window exists,
 * and counts each request that reaches a window.
 */
#include "VemoLibrary/settings/AppReview.h"

#include <cstdio>

namespace vemo {

namespace {

struct ReviewState {
    ReviewPrompt prompt;
    qsizetype requests = 0;
};

ReviewState& reviewState() {
    static ReviewState state;
    return state;
}

} // namespace

UserSetting<QDateTime>& AppReview::requestDate() {
    static UserSetting<QDateTime> setting(QStringLiteral("AppReview.requestDate"), QDateTime());
    return setting;
}

void AppReview::setReviewPrompt(ReviewPrompt prompt) {
    reviewState().prompt = std::move(prompt);
}

qsizetype AppReview::requestCount() {
    return reviewState().requests;
}

void AppReview::requestReview() {
    ReviewState& state = reviewState();
    const QDateTime now = state.prompt.now();
    const QDateTime last = requestDate().wrappedValue();
    // The interval is in seconds and msecsTo is in milliseconds. A request exactly ten days after
    // the last one is still skipped, and one a millisecond later goes ahead.
    if (last.isValid() && last.msecsTo(now) <= requestInterval * 1000) return;

    QObject* scene = state.prompt.firstWindowScene();
    if (!scene) {
        std::fputs("RequestReview failed as `windowScene` is nil.\n", stdout);
        std::fflush(stdout);
        return;
    }
    state.prompt.requestReviewInScene(scene);
    ++state.requests;
    requestDate().setWrappedValue(now);
}

} // namespace vemo
