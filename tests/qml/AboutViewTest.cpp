/*
 * Loads AboutView offscreen at fixed window sizes and checks several things: the scrolling and
 * centring of its content, the icon and title switch driven by taps, the credit link's hit area,
 * and the clearing of a MainViewModel's about flag. loadAbout also stores the page's
 * AboutViewModel in model, which the tests query and drive directly. Clicks and item lookups go
 * through QmlViewTest, and host().clear() removes the page between loads.
 */
#include "VemoLibrary/model/Links.h"
#include "VemoLibrary/screens/AboutViewModel.h"
#include "VemoLibrary/screens/AppIconView.h"
#include "VemoLibrary/theme/MainViewModel.h"
#include "VemoLibrary/theme/UrlOpener.h"
#include "VemoLibrary/theme/ViewEnvironment.h"
#include "tests/qml/support/QmlViewTest.h"

namespace vemo::test {
namespace {

const QString aboutView = QStringLiteral("import Vemo.Screens\nAboutView {}");

class AboutViewTest : public QmlViewTest {
protected:
    QQuickItem* loadAbout(QSizeF size, const QVariantMap& properties = {}) {
        QQuickItem* view = load(aboutView, size, properties);
        // When the load fails, model keeps its earlier value, so tests assert on the view before
        // using model.
        if (view != nullptr) model = view->findChild<AboutViewModel*>();
        return view;
    }
    QString text(const char* objectName) const {
        auto* item = find(QLatin1String(objectName));
        // A missing item gives an empty string rather than a failure.
        return item != nullptr ? item->property("text").toString() : QString();
    }
    bool shown(const char* objectName) const {
        auto* item = find(QLatin1String(objectName));
        return item != nullptr && item->isVisible();
    }
    /// The centre of an item in the window.
    QPointF centreOf(const char* objectName) const {
        QQuickItem* item = find(QLatin1String(objectName));
        // Maps the item's own centre into window coordinates, for example an 80-wide emblem
        // centred in a 320 window gives x 160.
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    }

    AboutViewModel* model = nullptr;
};

TEST_F(AboutViewTest, AShortWindowScrollsTheContentAtItsFullHeight) {
    // A 250-point window is shorter than the 300-point content, so the scroller becomes
    // interactive. An empty version string hides the version row.
    ASSERT_NE(loadAbout({320, 250}, {{"versionInformation", QString()}}), nullptr);
    auto* scroller = find<QQuickItem>("aboutScroller");
    auto* content = find("aboutContent");
    ASSERT_NE(scroller, nullptr);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->height(), 300.0);
    EXPECT_EQ(scroller->height(), 250.0);
    EXPECT_TRUE(scroller->property("interactive").toBool());
    EXPECT_TRUE(model->isScrolling());
    // Without version information there is no version row.
    EXPECT_FALSE(shown("version"));
}

TEST_F(AboutViewTest, ATallWindowCentresTheContentWithoutScrolling) {
    ASSERT_NE(loadAbout({320, 480}, {{"versionInformation", QStringLiteral("5.2 (310)")}}),
              nullptr);
    // In a taller window the content stretches to the window's 480 points and the scroller no
    // longer scrolls.
    EXPECT_EQ(find("aboutContent")->height(), 480.0);
    EXPECT_FALSE(find("aboutScroller")->property("interactive").toBool());
    EXPECT_EQ(text("version"), QStringLiteral("Version 5.2 (310)"));
    EXPECT_TRUE(shown("version"));
    const QPointF emblem = centreOf("emblem");
    EXPECT_DOUBLE_EQ(emblem.x(), 160.0);
    auto* icon = find<AppIconView>("appIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->width(), 80.0);
    // Three thirteenths of the 80-point side: 240 / 13, about 18.46.
    EXPECT_NEAR(icon->cornerRadius(), 240.0 / 13.0, 1e-12);
}

TEST_F(AboutViewTest, ATapOnTheIconShowsTheSecondRenderingAndOneOnTheTitleReturns) {
    ASSERT_NE(loadAbout({320, 400}), nullptr);
    EXPECT_TRUE(shown("appIcon"));
    EXPECT_FALSE(shown("emoji"));
    EXPECT_EQ(text("title"), QStringLiteral("Vemo"));

    // A tap on the emblem swaps the icon for the emoji and the Latin names for the alternate ones;
    // a tap on the title swaps back.
    click(centreOf("emblem"));
    EXPECT_FALSE(shown("appIcon"));
    EXPECT_TRUE(shown("emoji"));
    EXPECT_EQ(text("emoji"), QString::fromUtf8("\xF0\x9F\xA6\x8A"));
    EXPECT_EQ(text("title"), QString::fromUtf8("ვემო"));
    EXPECT_EQ(text("artistName"), QString::fromUtf8("ტოვრინი"));

    click(centreOf("title"));
    EXPECT_TRUE(shown("appIcon"));
    EXPECT_EQ(text("title"), QStringLiteral("Vemo"));
    EXPECT_EQ(text("artistName"), QStringLiteral("Tovrin"));
}

TEST_F(AboutViewTest, TheCreditLinkOpensTheMakersPage) {
    ASSERT_NE(loadAbout({320, 400}), nullptr);
    QList<QUrl> opened;
    // The window's opener, which the page finds in its engine.
    new UrlOpener(&engine(), [&opened](const QUrl& url) {
        opened.append(url);
        return true;
    });
    auto* link = find("creditLink");
    auto* heading = find("creditHeading");
    EXPECT_EQ(link->height(), 44.0);
    // Drawn 10 points up, over the foot of the heading.
    EXPECT_DOUBLE_EQ(link->mapToScene(QPointF(0, 0)).y(),
                     heading->mapToScene(QPointF(0, heading->height())).y() - 10.0);
    // The name and the corners of its 44-point rectangle all open the page.
    for (const QPointF at :
         {QPointF(link->width() / 2, 22), QPointF(2, 2), QPointF(link->width() - 2, 42)})
        click(link->mapToScene(at));
    // One open per click: the centre and two corners, each 2 points in from the 44-point
    // rectangle's edges.
    ASSERT_EQ(opened.size(), 3);
    EXPECT_EQ(opened.front(), Links::tovrinOnX());
}

TEST_F(AboutViewTest, ThePageClearsThePresentersFlagWhenItGoes) {
    MainViewModel presenter(nullptr);
    host().environment().setMainViewModel(&presenter);
    presenter.setAboutViewPresented(true);
    ASSERT_NE(loadAbout({320, 400}), nullptr);
    EXPECT_TRUE(presenter.isAboutViewPresented());
    // Removing the page clears the presenter's flag.
    host().clear();
    EXPECT_FALSE(presenter.isAboutViewPresented());

    // Hidden rather than destroyed: gone all the same; shown again, a new showing.
    presenter.setAboutViewPresented(true);
    QQuickItem* page = loadAbout({320, 400});
    ASSERT_NE(page, nullptr);
    // Switches to the alternate rendering before hiding, so the check after showing again proves
    // the rendering was reset.
    model->toggleRendering();
    page->setVisible(false);
    EXPECT_FALSE(presenter.isAboutViewPresented());
    page->setVisible(true);
    EXPECT_FALSE(model->displayTitleInGeorgian());
    host().clear();
    // A page shown again starts in the ordinary rendering.
    presenter.setAboutViewPresented(true);
    ASSERT_NE(loadAbout({320, 400}), nullptr);
    EXPECT_FALSE(model->displayTitleInGeorgian());
    host().clear();
    host().environment().setMainViewModel(nullptr);
}

} // namespace
} // namespace vemo::test
