/*
 * Drives UserGuideController without a real view: the tests call layout, setScrollRange,
 * didFinishLoading and didScroll in the order a view would, and record what the controller asks
 * for through its javaScriptRequested, scrollRequested, titleChanged and closeRequested signals.
 * The scroll position is restored from the width and offset settings only when the width matches,
 * and it is tracked only after loading. Links are sorted into loading in place, opening outside
 * through a UrlOpener, or refusal. A controller's review request is queued, so the fixture gives
 * it a window object and drains the event loop before the test's settings are torn down.
 */
#include "VemoLibrary/screens/UserGuideController.h"
#include "VemoLibrary/settings/AppReview.h"
#include "VemoLibrary/theme/Theme.h"
#include "VemoLibrary/theme/UrlOpener.h"
#include "tests/settings/TemporarySettings.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace vemo::test {
namespace {

using Navigation = UserGuideController::Navigation;

// The TemporarySettings member gives every test its own store behind the controller's settings.
class UserGuideControllerTest : public ::testing::Test {
protected:
    TemporarySettings settings;
    /// A window for the review requests of the controllers the tests let go.
    QObject scene;

    // Review requests look up a window through the prompt. Pointing it at the fixture's own object
    // lets requests from controllers that are already destroyed still find one.
    void SetUp() override {
        ReviewPrompt prompt;
        prompt.firstWindowScene = [this] { return &scene; };
        AppReview::setReviewPrompt(prompt);
    }
    void TearDown() override {
        // The requests of the controllers gone run now, against this test's store.
        QCoreApplication::processEvents();
        // The default prompt is put back only after the queued requests have run, so no later test
        // inherits this fixture's window.
        AppReview::setReviewPrompt(ReviewPrompt());
    }

    // Writes the width and offset settings that a controller reads when it is constructed, so call
    // this before building the controller.
    static void store(double width, double yOffset) {
        UserGuideController::widthSetting().setWrappedValue(width);
        UserGuideController::yOffsetSetting().setWrappedValue(yOffset);
    }
    static double storedYOffset() { return UserGuideController::yOffsetSetting().wrappedValue(); }
    static double storedWidth() { return UserGuideController::widthSetting().wrappedValue(); }
};

// Each case stores a width and offset, builds a controller and lays it out. The offset comes back
// only when the laid-out width equals the stored one: at 744 a stored 812.5 returns, at 540 it
// becomes 0. A stored width of 0 stands for a first showing.
TEST_F(UserGuideControllerTest, ReopensWhereTheReaderLeftOnlyAtTheSameWidth) {
    struct Case {
        const char* what;
        double storedWidth;
        double storedYOffset;
        double layoutWidth;
        const char* script;
        double restored;
    };
    const Case cases[] = {
        {"first showing", 0.0, 0.0, 744.0, "window.scrollTo(0, 0.0);", 0.0},
        {"same width after scrolling", 744.0, 812.5, 744.0, "window.scrollTo(0, 812.5);", 812.5},
        {"another width", 744.0, 812.5, 540.0, "window.scrollTo(0, 0.0);", 0.0},
        {"whole offset", 600.0, 1200.0, 600.0, "window.scrollTo(0, 1200.0);", 1200.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store(c.storedWidth, c.storedYOffset);
        UserGuideController controller;
        // A 5000-point scroll range keeps every stored offset below the limit, so none of these
        // cases is clamped.
        controller.setScrollRange(5000.0);
        EXPECT_EQ(controller.widthFromPreviousSession(), c.storedWidth);
        controller.layout(c.layoutWidth);
        // layout writes the new width at once, before the page has loaded.
        EXPECT_EQ(storedWidth(), c.layoutWidth);

        QSignalSpy scripts(&controller, &UserGuideController::javaScriptRequested);
        QSignalSpy scrolls(&controller, &UserGuideController::scrollRequested);
        controller.didFinishLoading();
        // Without a theme no colours are set: the scroll is the one script the page runs.
        ASSERT_EQ(scripts.size(), 1);
        EXPECT_EQ(scripts.at(0).at(0).toString(), QLatin1String(c.script));
        ASSERT_EQ(scrolls.size(), 1);
        EXPECT_EQ(scrolls.at(0).at(0).toDouble(), c.restored);
        EXPECT_FALSE(scrolls.at(0).at(1).toBool()) << "restored without animation";
        // The restored value is written back, so a width mismatch also resets the stored offset to
        // 0.
        EXPECT_EQ(storedYOffset(), c.restored);
    }
}

// Same width, but the scroll range of 400 is shorter than the saved 812.5. scrollRequested is
// clamped to 400, while the page script keeps 812.5.
TEST_F(UserGuideControllerTest, TheRichTextPageScrollsNoFurtherThanItsContent) {
    // The same width with another zoom: the page is shorter than the saved position.
    store(744.0, 812.5);
    UserGuideController controller;
    controller.layout(744.0);
    controller.setScrollRange(400.0);
    QSignalSpy scripts(&controller, &UserGuideController::javaScriptRequested);
    QSignalSpy scrolls(&controller, &UserGuideController::scrollRequested);
    controller.didFinishLoading();
    EXPECT_EQ(scrolls.at(0).at(0).toDouble(), 400.0);
    EXPECT_EQ(scripts.at(0).at(0).toString(), QStringLiteral("window.scrollTo(0, 812.5);"))
        << "a web page stops at its end itself";
}

// Without a shared store, the controller behaves like a first showing and opens at 0.
TEST_F(UserGuideControllerTest, WithoutAStoreTheGuideOpensAtTheTop) {
    SettingsStore::setSharedForTesting(nullptr);
    UserGuideController controller;
    controller.layout(744.0);
    QSignalSpy scripts(&controller, &UserGuideController::javaScriptRequested);
    controller.didFinishLoading();
    ASSERT_EQ(scripts.size(), 1);
    EXPECT_EQ(scripts.at(0).at(0).toString(), QStringLiteral("window.scrollTo(0, 0.0);"));
}

// scrollScript writes the shortest decimal that reads back as the same double. Whole numbers keep
// ".0", negative zero keeps its sign, and 1/3 needs 16 significant digits.
TEST_F(UserGuideControllerTest, WritesTheScrollPositionAsTheShortestDouble) {
    struct Case {
        double y;
        const char* script;
    };
    for (const Case& c :
         {Case{0.0, "window.scrollTo(0, 0.0);"}, Case{812.5, "window.scrollTo(0, 812.5);"},
          Case{0.1, "window.scrollTo(0, 0.1);"}, Case{1234.0, "window.scrollTo(0, 1234.0);"},
          Case{-0.0, "window.scrollTo(0, -0.0);"},
          Case{1.0 / 3.0, "window.scrollTo(0, 0.3333333333333333);"}})
        EXPECT_EQ(UserGuideController::scrollScript(c.y), QLatin1String(c.script)) << c.y;
}

// Scrolls before didFinishLoading come from loading and restoring, so they change neither the
// title nor the stored offset.
TEST_F(UserGuideControllerTest, TracksTheTitleAndThePositionOnlyAfterLoading) {
    store(744.0, 300.0);
    UserGuideController controller;
    controller.layout(744.0);
    QSignalSpy titles(&controller, &UserGuideController::titleChanged);

    // The page scrolls while it loads and restores: none of it is the reader's.
    controller.didScroll(500.0);
    EXPECT_EQ(controller.title(), QString());
    EXPECT_EQ(storedYOffset(), 300.0);
    EXPECT_FALSE(controller.isTrackingScroll());

    controller.didFinishLoading();
    EXPECT_TRUE(controller.isTrackingScroll());
    // The offset is stored as the page reports it. The title appears at 60 and not at 59, and
    // titleChanged fires only when the title actually changes: once going down to 2400 and again
    // back at 0.
    controller.didScroll(59.0);
    EXPECT_EQ(controller.title(), QString());
    EXPECT_EQ(storedYOffset(), 59.0) << "the page's own position, nothing added for the bar";
    controller.didScroll(60.0);
    EXPECT_EQ(controller.title(), QStringLiteral("Getting Started with Vemo"));
    EXPECT_EQ(storedYOffset(), 60.0);
    controller.didScroll(2400.0);
    EXPECT_EQ(titles.size(), 1) << "the title changes once on the way down";
    controller.didScroll(0.0);
    EXPECT_EQ(controller.title(), QString());
    EXPECT_EQ(titles.size(), 2);
}

// navigation loads the empty link, fragments and the guide's own URL with a fragment in place.
// Web, mail and any other scheme that is not a file go outside. Other resource files, file URLs in
// any letter case, relative paths and the guide URL with a query are refused.
TEST_F(UserGuideControllerTest, KeepsLinksThatLeaveTheGuideOutOfTheViewer) {
    const QUrl guide = UserGuideController::shippedGuideUrl();
    struct Case {
        const char* link;
        Navigation navigation;
    };
    const Case cases[] = {
        {"", Navigation::loadInPlace},
        {"#routing", Navigation::loadInPlace},
        {"qrc:/VemoUserGuide.html", Navigation::loadInPlace},
        {"qrc:/VemoUserGuide.html#module-reverb", Navigation::loadInPlace},
        {"https://tovrin.com/vemo/faq", Navigation::openOutside},
        {"http://example.com/", Navigation::openOutside},
        {"mailto:support@tovrin.com", Navigation::openOutside},
        // Every other scheme is the system's too.
        {"ftp://example.com/notes.txt", Navigation::openOutside},
        {"tel:+15551234567", Navigation::openOutside},
        {"x-vemo-help:reverb", Navigation::openOutside},
        // Other files, even among the resources, are not the guide.
        {"qrc:/FactoryPresets/Default_Instrument", Navigation::refuse},
        {"file:///etc/passwd", Navigation::refuse},
        {"FILE:///etc/passwd", Navigation::refuse},
        {"other.html", Navigation::refuse},
        {"qrc:/VemoUserGuide.html?page=2", Navigation::refuse},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UserGuideController::navigation(QUrl(QLatin1String(c.link)), guide), c.navigation)
            << c.link;

    // The recorder stands in for the system opener and returns true. decideNavigation returns true
    // only for links loaded in place; outside links are passed to the opener and cancelled in the
    // viewer, and refused links go nowhere.
    UserGuideController controller;
    QList<QUrl> opened;
    UrlOpener recorder(nullptr, [&opened](const QUrl& url) {
        opened.append(url);
        return true;
    });
    controller.setUrlOpener(&recorder);
    EXPECT_FALSE(controller.decideNavigation(QUrl(QStringLiteral("https://tovrin.com/vemo/faq"))))
        << "a web link is cancelled in the viewer";
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://tovrin.com/vemo/faq"))});
    EXPECT_TRUE(controller.decideNavigation(QUrl(QStringLiteral("#presets"))));
    EXPECT_FALSE(controller.decideNavigation(QUrl(QStringLiteral("ftp://example.com/a.txt"))));
    EXPECT_EQ(opened.size(), 2);
    EXPECT_EQ(opened.back(), QUrl(QStringLiteral("ftp://example.com/a.txt")));
    EXPECT_FALSE(controller.decideNavigation(QUrl(QStringLiteral("file:///etc/passwd"))));
    EXPECT_EQ(opened.size(), 2) << "another local file is not handed to the system";
}

// showContents asks for one animated scroll to 0 and runs one script.
TEST_F(UserGuideControllerTest, TheContentsButtonBringsTheTopBack) {
    UserGuideController controller;
    QSignalSpy scrolls(&controller, &UserGuideController::scrollRequested);
    QSignalSpy scripts(&controller, &UserGuideController::javaScriptRequested);
    controller.showContents();
    ASSERT_EQ(scrolls.size(), 1);
    EXPECT_EQ(scrolls.at(0).at(0).toDouble(), 0.0);
    EXPECT_TRUE(scrolls.at(0).at(1).toBool()) << "animated";
    EXPECT_EQ(scripts.size(), 1);
}

// close emits closeRequested, and disappearing twice and then being destroyed still queue just one
// review request, which runs only in processEvents. The second block shows that destruction alone,
// without close, also queues one.
TEST_F(UserGuideControllerTest, ClosingStartsExactlyOneReviewRequest) {
    int requests = 0;
    {
        UserGuideController controller;
        controller.setReviewRequest([&requests] { ++requests; });
        QSignalSpy closes(&controller, &UserGuideController::closeRequested);
        controller.close();
        EXPECT_EQ(closes.size(), 1);
        controller.viewDidDisappear();
        controller.viewDidDisappear();
        EXPECT_EQ(requests, 0) << "started, not waited for";
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(requests, 1);

    // A viewer that goes without saying so asks all the same.
    {
        UserGuideController controller;
        controller.setReviewRequest([&requests] { ++requests; });
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(requests, 2);
}

// The shipped guide is available and its rich text contains its title. A guide URL pointing at a
// missing file makes the guide unavailable, empties the rich text and emits guideChanged once.
TEST_F(UserGuideControllerTest, ReadsTheShippedGuideAndTellsAMissingOne) {
    UserGuideController controller;
    EXPECT_TRUE(controller.isGuideAvailable());
    EXPECT_TRUE(controller.richText().contains(QStringLiteral("Getting Started with Vemo")));

    QTemporaryDir folder;
    QSignalSpy changes(&controller, &UserGuideController::guideChanged);
    controller.setGuideUrl(QUrl::fromLocalFile(folder.filePath(QStringLiteral("missing.html"))));
    EXPECT_FALSE(controller.isGuideAvailable());
    EXPECT_TRUE(controller.richText().isEmpty());
    EXPECT_EQ(changes.size(), 1);
    EXPECT_FALSE(UserGuideController::missingGuideMessage().isEmpty());
}

// setTheme adds a link colour rule to the rich text and leaves no var() in it, since rich text
// cannot read style variables. After loading, the page first gets a script with the colours, then
// the scroll script. Changing the theme updates the rich text once and sends the loaded page one
// more colour script.
TEST_F(UserGuideControllerTest, ColoursTheRichTextAndThePageWithTheTheme) {
    Theme theme(nullptr);
    UserGuideController controller;
    const QString plain = controller.richText();
    controller.setTheme(&theme);
    const QString themed = controller.richText();
    const QString link = theme.controlForeground().toQColor().name();
    EXPECT_FALSE(plain.contains(QStringLiteral("a { color: ") + link));
    EXPECT_TRUE(themed.contains(QStringLiteral("a { color: ") + link));
    // Rich text reads no style variables: none is left.
    EXPECT_FALSE(themed.contains(QStringLiteral("var(")));
    EXPECT_FALSE(plain.contains(QStringLiteral("var(")));

    QSignalSpy texts(&controller, &UserGuideController::richTextChanged);
    QSignalSpy scripts(&controller, &UserGuideController::javaScriptRequested);
    controller.didFinishLoading();
    ASSERT_EQ(scripts.size(), 2) << "the colours, then the position";
    EXPECT_TRUE(scripts.at(0).at(0).toString().contains(QStringLiteral("--vemo-link")));
    EXPECT_TRUE(scripts.at(0).at(0).toString().contains(link));

    theme.setSelectedTheme(ThemeColors::white);
    theme.applySelectedTheme();
    EXPECT_EQ(texts.size(), 1);
    EXPECT_EQ(scripts.size(), 3) << "a loaded page takes the new colours";
    EXPECT_TRUE(controller.richText().contains(QStringLiteral("a { color: ") +
                                               theme.controlForeground().toQColor().name()));
}

} // namespace
} // namespace vemo::test
