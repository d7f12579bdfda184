/*
 * Tests the throttled review request. AppReview asks for a review through an injectable prompt,
 * which supplies the clock, the window scene and the request call. A request goes ahead only when
 * a window exists and more than 864000 seconds (10 × 86400) have passed since the stored request
 * date. It then records the date and the count in the settings.
 */
#include "VemoLibrary/settings/AppReview.h"

#include "tests/settings/TemporarySettings.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace vemo::test {
namespace {

/// A clock and a window under the test's control; the real prompt comes back afterwards.
class AppReviewPrompt : public ::testing::Test {
protected:
    // The closures read the fixture's fields at call time, so a test can move now or clear window
    // after SetUp.
    void SetUp() override {
        ReviewPrompt prompt;
        prompt.now = [this] { return now; };
        prompt.firstWindowScene = [this] { return window; };
        prompt.requestReviewInScene = [this](QObject* scene) { scenes.push_back(scene); };
        AppReview::setReviewPrompt(prompt);
    }
    // An empty prompt gives back the real one, so no later test sees this clock or window.
    void TearDown() override { AppReview::setReviewPrompt({}); }

    TemporarySettings settings;
    QDateTime now = QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);
    QObject windowScene;
    QObject* window = &windowScene;
    std::vector<QObject*> scenes;
};

TEST_F(AppReviewPrompt, TheFirstRequestIsMadeAndRemembered) {
    AppReview::requestReview();
    EXPECT_EQ(scenes, std::vector<QObject*>{&windowScene});
    EXPECT_EQ(AppReview::requestDate().wrappedValue(), now);
}

TEST_F(AppReviewPrompt, TenDaysAreNotEnoughTenDaysAndOneSecondAre) {
    AppReview::requestReview();
    const QDateTime first = now;
    const qsizetype requestsBefore = AppReview::requestCount();

    // Exactly 864000 seconds later is still too soon: no second scene is asked and the stored date
    // stays at the first request.
    now = first.addSecs(864000);
    AppReview::requestReview();
    EXPECT_EQ(scenes.size(), 1u);
    EXPECT_EQ(AppReview::requestDate().wrappedValue(), first);

    // One second more is enough: a second request is made, the count rises by one and the date
    // moves to now.
    now = first.addSecs(864001);
    AppReview::requestReview();
    EXPECT_EQ(scenes.size(), 2u);
    EXPECT_EQ(AppReview::requestCount(), requestsBefore + 1);
    EXPECT_EQ(AppReview::requestDate().wrappedValue(), now);
}

TEST_F(AppReviewPrompt, WithoutAWindowNothingIsRequestedOrStored) {
    window = nullptr;
    testing::internal::CaptureStdout();
    AppReview::requestReview();
    // A missing window is only reported on standard output; no request is made and no date is
    // written.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "RequestReview failed as `windowScene` is nil.\n");
    EXPECT_TRUE(scenes.empty());
    EXPECT_EQ(settings.settings().object("AppReview.requestDate"), std::nullopt);
}

TEST_F(AppReviewPrompt, AStoredValueThatIsNoDateCountsAsTheDistantPast) {
    // A stored string is not a date, so it counts as the distant past and the request goes ahead.
    settings.settings().set(QString("2026-01-01"), "AppReview.requestDate");
    AppReview::requestReview();
    EXPECT_EQ(scenes.size(), 1u);
}

} // namespace
} // namespace vemo::test
