/*
 * Exercises the QML user guide view through a fixture that loads it into a host, records the
 * UserGuideController found among the view's children, and reaches its scroller and rich-text
 * document by object name. The tests check several behaviours. The guide shows as rich text in the
 * applied theme's colours, with no heading smaller than body text. Anchors map to scroll offsets,
 * and links to them are followed in place. The width and offset settings bring back the reader's
 * place only at the same width. The bar buttons scroll back and close, and a missing file shows a
 * message instead of the scroller.
 */
#include "VemoLibrary/screens/UserGuideController.h"
#include "VemoLibrary/theme/MainViewModel.h"
#include "VemoLibrary/theme/ThemeColors.h"
#include "VemoLibrary/theme/UrlOpener.h"
#include "VemoLibrary/theme/ViewEnvironment.h"
#include "tests/qml/support/QmlViewTest.h"

#include <QQuickTextDocument>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace vemo::test {
namespace {

// The QML source every test loads: the view with nothing set in QML, so anything a test needs goes
// in through load's property map.
const QString guideView = QStringLiteral("import Vemo.Screens\nUserGuideView {}");

class UserGuideViewTest : public QmlViewTest {
protected:
    // Loads the guide at the given size and records its controller only when the load succeeds;
    // after a failed load the field keeps its previous value, so tests assert on the returned view
    // first.
    QQuickItem* loadGuide(QSizeF size, const QVariantMap& properties = {}) {
        QQuickItem* view = load(guideView, size, properties);
        if (view != nullptr) controller = view->findChild<UserGuideController*>();
        return view;
    }
    // Looked up by object name on each call, so after host().clear() and a reload it finds the new
    // view's scroller, or null when the view shows no guide.
    QQuickItem* scroller() const { return find("userGuideScroller"); }
    double contentY() const { return scroller()->property("contentY").toDouble(); }
    // Reaches the QTextDocument through the text item's textDocument property; null when that item
    // is absent.
    QQuickTextDocument* document() const {
        QQuickItem* text = find("userGuideText");
        return text != nullptr ? text->property("textDocument").value<QQuickTextDocument*>()
                               : nullptr;
    }

    // Null until loadGuide succeeds.
    UserGuideController* controller = nullptr;
};

TEST_F(UserGuideViewTest, ShowsTheGuideAsRichTextWithoutAWebEngine) {
    // The test build is expected to lack a web engine, so the controller takes the rich-text path
    // checked below.
    ASSERT_FALSE(UserGuideController::isWebEngineAvailable());
    ASSERT_NE(loadGuide({600, 500}), nullptr);
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(scroller(), nullptr);
    ASSERT_NE(document(), nullptr);
    EXPECT_TRUE(document()->textDocument()->toPlainText().contains(
        QStringLiteral("The instrument and its lanes")));
    // A content height above 5000 shows the whole guide was laid out, not only its first screen.
    EXPECT_GT(scroller()->property("contentHeight").toDouble(), 5000.0);
    EXPECT_FALSE(find("missingGuide")->isVisible());
    // The first showing stores the width and opens at the top.
    EXPECT_EQ(UserGuideController::widthSetting().wrappedValue(), 600.0);
    EXPECT_EQ(contentY(), 0.0);
    EXPECT_TRUE(controller->isTrackingScroll());
}

/// The colour that words of the guide are drawn in, as "#rrggbb".
QString drawnColor(QTextDocument* text, const QString& words) {
    // QTextDocument::find searches from the start, and charFormat on a selection reports the
    // format of its last character; an empty string, returned when the words are absent, matches
    // no theme colour and so fails the check.
    const QTextCursor found = text->find(words);
    return found.isNull() ? QString() : found.charFormat().foreground().color().name();
}

/// The height of the letters of a block's first line as laid out.
double ascentOf(const QTextBlock& block) {
    // A block that was never laid out, or has no lines, gives 0, which both callers' checks
    // reject.
    return block.layout() != nullptr && block.layout()->lineCount() > 0
               ? block.layout()->lineAt(0).ascent()
               : 0.0;
}

TEST_F(UserGuideViewTest, DrawsTheGuideInTheWindowsColoursInEveryTheme) {
    // Each pass selects and applies a theme before loading, so the new view is created with the
    // applied colours; the trace names the theme in a failure.
    for (const ThemeColors colors : {ThemeColors::white, ThemeColors::vemo4}) {
        SCOPED_TRACE(rawValue(colors).toStdString());
        theme().setSelectedTheme(colors);
        theme().applySelectedTheme();
        ASSERT_NE(loadGuide({600, 500}), nullptr);
        QTextDocument* text = document()->textDocument();
        // Body text is checked against the parameter value colour, the contents heading against
        // the parameter title colour, and a section heading against the control foreground colour.
        EXPECT_EQ(drawnColor(text, QStringLiteral("Vemo is a modular synthesizer")),
                  theme().parameterValue().toQColor().name());
        EXPECT_EQ(drawnColor(text, QStringLiteral("Contents")),
                  theme().parameterTitle().toQColor().name());
        EXPECT_EQ(drawnColor(text, QStringLiteral("The instrument and its lanes")),
                  theme().controlForeground().toQColor().name());
        // Unloads the view so the next theme's pass loads a fresh one.
        host().clear();
    }
}

TEST_F(UserGuideViewTest, NoHeadingIsSmallerThanTheText) {
    ASSERT_NE(loadGuide({600, 500}), nullptr);
    QTextDocument* text = document()->textDocument();
    // The reference size comes from a paragraph of ordinary text.
    const double body = ascentOf(text->find(QStringLiteral("Vemo is a modular")).block());
    ASSERT_GT(body, 0.0);
    int headings = 0;
    for (QTextBlock block = text->begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level == 0) continue;
        ++headings;
        // Heading levels 1 to 4 must be strictly taller than body text; levels 5 and 6 may equal
        // it but not be smaller.
        if (level < 5)
            EXPECT_GT(ascentOf(block), body) << block.text().toStdString();
        else
            EXPECT_GE(ascentOf(block), body) << block.text().toStdString();
    }
    // More than 100 headings guards against a document whose heading levels were lost, which would
    // let the loop pass without checking anything.
    EXPECT_GT(headings, 100);
}

TEST_F(UserGuideViewTest, EveryAnchorOfTheGuideIsAPlaceInTheRichText) {
    ASSERT_NE(loadGuide({600, 500}), nullptr);
    // Anchor names from the contents down to single module entries must each resolve to a
    // non-negative offset.
    for (const char* anchor : {"contents", "routing", "shortcuts", "module-reference",
                               "category-vemo-lab", "module-va-filter", "module-all-pass"})
        EXPECT_GE(UserGuideController::anchorPosition(document(), QLatin1String(anchor)), 0.0)
            << anchor;
    // Offsets follow the guide's order, so a later section gets a larger offset.
    EXPECT_LT(UserGuideController::anchorPosition(document(), QStringLiteral("routing")),
              UserGuideController::anchorPosition(document(), QStringLiteral("shortcuts")));
    // An unknown anchor gives -1, which keeps "not found" apart from the top of the guide at 0.
    EXPECT_EQ(UserGuideController::anchorPosition(document(), QStringLiteral("nowhere")), -1.0);
}

TEST_F(UserGuideViewTest, FollowsAnAnchorInPlaceAndTracksTheTitle) {
    ASSERT_NE(loadGuide({600, 500}), nullptr);
    // The expected offset is read before following the link, so the comparison does not depend on
    // where the view was scrolled.
    const double routing =
        UserGuideController::anchorPosition(document(), QStringLiteral("routing"));
    // A link beginning with # stays inside the guide: the scroller moves to the anchor, the title
    // becomes that section's heading, and the offset is stored in the offset setting.
    controller->followLink(QStringLiteral("#routing"), document());
    EXPECT_DOUBLE_EQ(contentY(), routing);
    EXPECT_EQ(controller->title(), QStringLiteral("Getting Started with Vemo"));
    EXPECT_EQ(find("userGuideTitle")->property("text").toString(),
              QStringLiteral("Getting Started with Vemo"));
    EXPECT_EQ(UserGuideController::yOffsetSetting().wrappedValue(), routing);

    // A link out of the guide leaves the page where it is.
    QList<QUrl> opened;
    // The recorder takes the place of system URL handling and reports success, so nothing opens
    // during the test.
    UrlOpener recorder(nullptr, [&opened](const QUrl& url) {
        opened.append(url);
        return true;
    });
    controller->setUrlOpener(&recorder);
    // An absolute web address goes to the URL opener exactly once.
    controller->followLink(QStringLiteral("https://tovrin.com/vemo/faq"), document());
    EXPECT_EQ(opened.size(), 1);
    EXPECT_DOUBLE_EQ(contentY(), routing);
}

TEST_F(UserGuideViewTest, AClickOnAContentsLinkScrollsToItsSection) {
    // A taller window of 700 keeps the whole contents list, Routing included, on the first page
    // without scrolling.
    ASSERT_NE(loadGuide({600, 700}), nullptr);
    QTextDocument* text = document()->textDocument();
    // Where "Routing" stands in the contents list, in the window.
    const QTextCursor found = text->find(QStringLiteral("Routing"));
    ASSERT_FALSE(found.isNull());
    QQuickItem* edit = find("userGuideText");
    QRectF place;
    // positionToRectangle is invoked by name on the text item; one character past the start lands
    // inside the link rather than on its edge.
    QMetaObject::invokeMethod(edit, "positionToRectangle", Q_RETURN_ARG(QRectF, place),
                              Q_ARG(int, found.selectionStart() + 1));
    const QPointF at = edit->mapToScene(place.center());
    ASSERT_LT(at.y(), 700.0) << "the contents are on the first page";
    // A real click in the scene, so the text item's link handling and the controller both run.
    click(at);
    EXPECT_DOUBLE_EQ(contentY(),
                     UserGuideController::anchorPosition(document(), QStringLiteral("routing")));
}

TEST_F(UserGuideViewTest, ReopensWhereTheReaderLeftAtTheSameWidth) {
    // Seeding both settings before the load stands for a reader who left at 1500 in a 600-wide
    // window.
    UserGuideController::widthSetting().setWrappedValue(600.0);
    UserGuideController::yOffsetSetting().setWrappedValue(1500.0);
    ASSERT_NE(loadGuide({600, 500}), nullptr);
    EXPECT_DOUBLE_EQ(contentY(), 1500.0);
    host().clear();

    // Another width: back to the top, and the saved place is gone.
    ASSERT_NE(loadGuide({480, 500}), nullptr);
    EXPECT_EQ(contentY(), 0.0);
    EXPECT_EQ(UserGuideController::yOffsetSetting().wrappedValue(), 0.0);
}

TEST_F(UserGuideViewTest, TheBarButtonsBringTheTopBackAndClose) {
    // Closing writes to the presenter's flag, so a presenter is installed in the environment and
    // the guide is marked presented before the load.
    MainViewModel presenter(nullptr);
    host().environment().setMainViewModel(&presenter);
    presenter.setUserGuidePresented(true);
    ASSERT_NE(loadGuide({600, 500}), nullptr);
    int reviews = 0;
    // Counts review requests; the test expects exactly one once the view has been torn down.
    controller->setReviewRequest([&reviews] { ++reviews; });

    // Scrolls away from the top first so the contents button has somewhere to bring the reader
    // back from.
    controller->followLink(QStringLiteral("#presets"), document());
    ASSERT_GT(contentY(), 0.0);
    QQuickItem* contents = find("contentsButton");
    click(contents->mapToScene(QPointF(contents->width() / 2, contents->height() / 2)));
    // The way back is animated: wait for it.
    EXPECT_TRUE(QTest::qWaitFor([this] { return contentY() == 0.0; }, 2000));
    // At the top no section is current, so the title is empty.
    EXPECT_EQ(controller->title(), QString());

    QQuickItem* close = find("closeButton");
    click(close->mapToScene(QPointF(close->width() / 2, close->height() / 2)));
    EXPECT_FALSE(presenter.isUserGuidePresented());
    host().clear();
    // Events are processed after clearing, so a review request queued by the close or by the
    // teardown has run before the count is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(reviews, 1);
    // The presenter is a local, so it is taken out of the environment before it goes out of scope.
    host().environment().setMainViewModel(nullptr);
}

TEST_F(UserGuideViewTest, AMissingGuideShowsAPlainMessage) {
    // An empty temporary folder gives a guide path that does not exist.
    QTemporaryDir folder;
    ASSERT_NE(loadGuide({600, 500},
                        {{"guideUrl", QUrl::fromLocalFile(folder.filePath("VemoUserGuide.html"))}}),
              nullptr);
    EXPECT_FALSE(controller->isGuideAvailable());
    EXPECT_TRUE(find("missingGuide")->isVisible());
    EXPECT_EQ(find("missingGuide")->property("text").toString(),
              UserGuideController::missingGuideMessage());
    // Without a guide the scroller is not created at all, not merely hidden.
    EXPECT_EQ(scroller(), nullptr);
}

} // namespace
} // namespace vemo::test
