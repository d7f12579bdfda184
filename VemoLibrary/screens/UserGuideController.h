#pragma once

#include "VemoLibrary/settings/UserSetting.h"
#include "VemoLibrary/theme/Theme.h"
#include "VemoLibrary/theme/UrlOpener.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickTextDocument>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <utility>
#include <vector>

namespace vemo {

class MainViewModel;

/// The logic of the user guide's viewer, the same for the web page and for the rich-text page
/// shown when the application is built without a web engine. It reopens the guide where the
/// reader left it as long as the view's width is the same as at the last showing, names the
/// guide in the title once the reader has scrolled away from the top, keeps every link that
/// leaves the guide out of the viewer, brings the contents back into view and asks for a
/// review once the viewer has gone.
///
/// One controller per showing, made with the view: creating it takes the width of the previous
/// showing. The view then reports each layout (layout()), the end of loading
/// (didFinishLoading()), each scroll position (didScroll()) and each navigation
/// (decideNavigation()). Main thread only.
class UserGuideController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    /// Where the guide is read from; set it, if at all, where the controller is declared.
    Q_PROPERTY(QUrl guideUrl READ guideUrl WRITE setGuideUrl NOTIFY guideChanged)
    /// Whether the guide could be read.
    Q_PROPERTY(bool isGuideAvailable READ isGuideAvailable NOTIFY guideChanged)
    /// The guide as rich text in the window's colours ("" when it could not be read).
    Q_PROPERTY(QString richText READ richText NOTIFY richTextChanged)
    /// What the viewer says instead of the guide when the guide is missing.
    Q_PROPERTY(QString missingGuideMessage READ missingGuideMessage CONSTANT)
    /// "" near the top, "Getting Started with Vemo" from 60 points of scrolling on.
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    /// The page that shows the guide in a web engine; empty when the guide is shown as rich
    /// text (no web engine in this build or this process).
    Q_PROPERTY(QUrl webViewSource READ webViewSource CONSTANT)
    /// How far the page can scroll (content height less the view's height, points); anchors
    /// of the rich-text page are scrolled to at most this far.
    Q_PROPERTY(double scrollRange READ scrollRange WRITE setScrollRange NOTIFY scrollRangeChanged)
    /// Whether scroll positions are taken: from the end of loading on.
    Q_PROPERTY(bool isTrackingScroll READ isTrackingScroll NOTIFY isTrackingScrollChanged)

public:
    /// What becomes of a link the page is about to follow.
    enum class Navigation {
        loadInPlace, ///< the guide itself or a place in it
        openOutside, ///< any address but a local file: handed to the system, not shown
        refuse,      ///< another local file (file: or the resources): neither shown nor opened
    };
    Q_ENUM(Navigation)

    /// Below this scroll position (points) the title is empty.
    static constexpr double titleThreshold = 60.0;

    /// Takes the width stored at the previous showing.
    explicit UserGuideController(QObject* parent = nullptr);
    /// Asks for the review when the viewer goes without having said so.
    ~UserGuideController() override;

    /// "qrc:/VemoUserGuide.html": the guide among the application's resources.
    static QUrl shippedGuideUrl();
    /// "UserGuide.width" and "UserGuide.yOffset", both 0 by default.
    static UserSetting<double>& widthSetting();
    static UserSetting<double>& yOffsetSetting();
    /// "window.scrollTo(0, <y>);" with y as the shortest text that reads back as the same
    /// double, whole numbers with ".0" ("window.scrollTo(0, 0.0);").
    static QString scrollScript(double y);
    /// Whether a link (absolute, or relative to the guide) stays in the guide, leaves it for
    /// the system, or is refused.
    static Navigation navigation(const QUrl& link, const QUrl& guideUrl);
    /// Whether the page can use a web engine: built with one and initialised before the
    /// application object (see prepareUserInterfaceProcess()).
    static bool isWebEngineAvailable();
    static void setWebEngineAvailable(bool available);

    const QUrl& guideUrl() const { return source; }
    void setGuideUrl(const QUrl& url);
    bool isGuideAvailable() const { return available; }
    const QString& richText() const { return themedText; }
    static QString missingGuideMessage();
    const QString& title() const { return currentTitle; }
    QUrl webViewSource() const;
    double scrollRange() const { return range; }
    void setScrollRange(double range);
    bool isTrackingScroll() const { return tracking; }
    /// The width stored when the controller was made.
    double widthFromPreviousSession() const { return previousWidth; }

    /// The theme the rich text takes its colours from: the window's, found when the
    /// controller is complete; set it only where no window environment exists.
    void setTheme(Theme* theme);
    /// The presenter whose user-guide flag the close button clears: the window's, found when
    /// the controller is complete.
    void setPresenter(MainViewModel* presenter);
    /// Where links that leave the page go: the window's UrlOpener unless one is given.
    void setUrlOpener(UrlOpener* opener);
    /// Replaces the review request made when the viewer goes (AppReview's by default).
    void setReviewRequest(std::function<void()> request);

    /// A layout pass gave the view this width: it is stored.
    Q_INVOKABLE void layout(double width);
    /// The page has loaded: the reading position is restored when the width is the one of the
    /// previous showing, else reset to 0; either is stored and asked of the page
    /// (scrollRequested, javaScriptRequested); from now on scroll positions are taken.
    Q_INVOKABLE void didFinishLoading();
    /// The page's own scroll position, points from its top.
    Q_INVOKABLE void didScroll(double y);
    /// Whether the page may follow a link in place; a link that leaves the guide is handed to
    /// the system first, unless it names another local file.
    Q_INVOKABLE bool decideNavigation(const QUrl& link);
    /// A link of the rich-text page: followed as decideNavigation() says, a place in the guide
    /// by scrolling to its anchor in that document.
    Q_INVOKABLE void followLink(const QString& link, QQuickTextDocument* document);
    /// The top of an anchor's block in the document (points), or -1 when it has none of that
    /// name.
    Q_INVOKABLE static double anchorPosition(QQuickTextDocument* document, const QString& anchor);
    /// The contents button: the top of the guide, with its contents, comes back into view.
    Q_INVOKABLE void showContents();
    /// The close button: the presenter's flag is cleared, which closes the sheet.
    Q_INVOKABLE void close();
    /// The viewer has gone: one review request, started on the main thread and not waited for;
    /// later calls do nothing.
    Q_INVOKABLE void viewDidDisappear();

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void guideChanged();
    void richTextChanged();
    void titleChanged();
    void scrollRangeChanged();
    void isTrackingScrollChanged();
    /// The rich-text page scrolls to y (points), animated or at once.
    void scrollRequested(double y, bool animated);
    /// The web page runs this script; its result is not used.
    void javaScriptRequested(const QString& script);
    /// The viewer is to be dismissed.
    void closeRequested();

private:
    void loadGuide();
    void updateRichText();
    /// Sets the colour variables of the guide's style to the window's colours.
    QString themeScript() const;
    /// The guide's colour variables ("text", "heading", "link", "rule", "background") in the
    /// window's colours; none without a theme.
    std::vector<std::pair<QString, QString>> themeColors() const;
    /// Asks the page to take the window's colours, unless it has them already.
    void requestThemeScript();
    void setTitle(const QString& title);

    QUrl source = shippedGuideUrl();
    bool available = false;
    QString guideHtml;
    QString themedText;
    QString sentThemeScript;
    QString currentTitle;
    double previousWidth = 0.0;
    double range = 0.0;
    bool tracking = false;
    bool reviewRequested = false;
    QPointer<Theme> theme;
    QPointer<MainViewModel> presenter;
    QMetaObject::Connection themeConnection;
    /// The window's, found on first use (one of the page's own outside a window).
    UrlOpener* opener();

    QPointer<UrlOpener> urlOpener;
    std::function<void()> reviewRequest;
};

} // namespace vemo
