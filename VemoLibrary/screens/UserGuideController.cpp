/*
 * Drives the user guide viewer for both a web page and a rich text view. The guide's HTML is read
 * from its URL at construction and on each URL change, then themed with the window's colours for
 * rich text; the web page instead receives style scripts. After a load, the controller restores
 * the saved scroll position when the width is unchanged, and only then starts tracking scrolls as
 * the reading position. Links are sorted into in-place loads, outside openings and refusals, and
 * the viewer's first disappearance queues one app review request.
 */
#include "VemoLibrary/screens/UserGuideController.h"

#include "VemoLibrary/model/FileAccess.h"
#include "VemoLibrary/model/TextConstants.h"
#include "VemoLibrary/settings/AppReview.h"
#include "VemoLibrary/theme/MainViewModel.h"
#include "VemoLibrary/theme/Theme.h"
#include "VemoLibrary/theme/UrlOpener.h"
#include "VemoLibrary/theme/ViewEnvironment.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QQmlEngine>
#include <QQmlFile>
#include <QQuickTextDocument>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>

namespace vemo {

namespace {

// Process-wide and set from outside the controller; it is atomic so any thread may read or write
// it.
std::atomic<bool> webEngineAvailable{false};

/// "#rrggbb" of a drawing colour, for a style sheet.
QString cssColor(const QColor& color) {
    return color.name(QColor::HexRgb);
}

bool anchorsOf(const QTextCharFormat& format, const QString& anchor) {
    return format.anchorNames().contains(anchor);
}

} // namespace

// The saved width is captured before any layout call, so didFinishLoading can tell whether the
// width has changed since it was last saved.
UserGuideController::UserGuideController(QObject* parent)
    : QObject(parent), previousWidth(widthSetting().wrappedValue()),
      reviewRequest([] { AppReview::requestReview(); }) {
    // The guide is read at once, before the view shows it.
    loadGuide();
}

UserGuideController::~UserGuideController() {
    // Destruction counts as the view going away, so a review is still requested if none was
    // requested yet.
    viewDidDisappear();
}

QUrl UserGuideController::shippedGuideUrl() {
    return QUrl(QStringLiteral("qrc:/VemoUserGuide.html"));
}

UserSetting<double>& UserGuideController::widthSetting() {
    // Made on first use and shared by every controller.
    static UserSetting<double> setting(QStringLiteral("UserGuide.width"), 0.0);
    return setting;
}

UserSetting<double>& UserGuideController::yOffsetSetting() {
    static UserSetting<double> setting(QStringLiteral("UserGuide.yOffset"), 0.0);
    return setting;
}

QString UserGuideController::scrollScript(double y) {
    std::array<char, 64> digits{};
    // to_chars without a format gives the shortest form that reads back exactly; 64 characters
    // hold any double.
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), y);
    QString number = QString::fromLatin1(digits.data(), result.ptr - digits.data());
    // The shortest form of a whole number has no point; the script reads as a double.
    const bool wholeNumber = std::all_of(number.cbegin(), number.cend(),
                                         [](QChar c) { return c.isDigit() || c == u'-'; });
    // Example: 120 becomes "120.0", while 12.5 and 1e+20 stay as they are.
    if (wholeNumber) number += QStringLiteral(".0");
    return QStringLiteral("window.scrollTo(0, ") + number + QStringLiteral(");");
}

UserGuideController::Navigation UserGuideController::navigation(const QUrl& link,
                                                                const QUrl& guideUrl) {
    if (link.isEmpty()) return Navigation::loadInPlace;
    const QUrl resolved = guideUrl.resolved(link);
    // A link that differs from the guide only in its fragment is a jump within the guide; for
    // example, "#tips" resolves to the guide with the fragment tips.
    if (resolved.adjusted(QUrl::RemoveFragment) == guideUrl.adjusted(QUrl::RemoveFragment))
        return Navigation::loadInPlace;
    // Of the local files (the resources stand in for them) only the guide is shown; every
    // other address belongs to the system.
    const QString scheme = resolved.scheme();
    if (scheme == QLatin1String("file") || scheme == QLatin1String("qrc") || scheme.isEmpty())
        return Navigation::refuse;
    // Any other scheme, such as https or mailto, goes to the system.
    return Navigation::openOutside;
}

bool UserGuideController::isWebEngineAvailable() {
    return webEngineAvailable.load();
}

void UserGuideController::setWebEngineAvailable(bool available) {
    webEngineAvailable.store(available);
}

void UserGuideController::setGuideUrl(const QUrl& url) {
    if (url == source) return;
    source = url;
    loadGuide();
}

QString UserGuideController::missingGuideMessage() {
    return QStringLiteral("The user guide is missing from this installation of Vemo.");
}

QUrl UserGuideController::webViewSource() const {
    // An empty URL tells the view to load no web page.
    if (!isWebEngineAvailable()) return {};
    return QUrl(QStringLiteral("qrc:/qt/qml/Vemo/Screens/webengine/UserGuideWebPage.qml"));
}

void UserGuideController::setScrollRange(double newRange) {
    if (newRange == range) return;
    range = newRange;
    Q_EMIT scrollRangeChanged();
}

void UserGuideController::setTheme(Theme* newTheme) {
    if (newTheme == theme) return;
    // The previous theme's connection is dropped before the switch, so only the current theme
    // restyles the guide.
    disconnect(themeConnection);
    theme = newTheme;
    if (theme) {
        themeConnection = connect(theme, &Theme::changed, this, [this] {
            updateRichText();
            // The web page is restyled here only after tracking has begun; before that,
            // didFinishLoading sends the script.
            if (tracking) requestThemeScript();
        });
    }
    // Runs even for a null theme, which brings back the guide's own fallback colours.
    updateRichText();
}

void UserGuideController::setPresenter(MainViewModel* newPresenter) {
    presenter = newPresenter;
}

void UserGuideController::setUrlOpener(UrlOpener* newOpener) {
    urlOpener = newOpener;
}

UrlOpener* UserGuideController::opener() {
    // Falls back first to the engine's opener and then to one owned by this object, so the result
    // is never null.
    if (!urlOpener) urlOpener = UrlOpener::of(qmlEngine(this));
    if (!urlOpener) urlOpener = new UrlOpener(this);
    return urlOpener;
}

void UserGuideController::setReviewRequest(std::function<void()> request) {
    reviewRequest = std::move(request);
}

void UserGuideController::layout(double width) {
    // Only stores the width; didFinishLoading compares it with the width captured at construction.
    widthSetting().setWrappedValue(width);
}

void UserGuideController::didFinishLoading() {
    // A saved offset is meaningful only at the same width; otherwise it resets to 0 and that is
    // saved.
    const double restored =
        widthSetting().wrappedValue() == previousWidth ? yOffsetSetting().wrappedValue() : 0.0;
    yOffsetSetting().setWrappedValue(restored);
    const double y = yOffsetSetting().wrappedValue();
    requestThemeScript();
    // The rich text view gets the offset clamped to 0...range, with a negative range taken as 0;
    // the web page gets the raw offset.
    Q_EMIT scrollRequested(std::clamp(y, 0.0, std::max(range, 0.0)), false);
    Q_EMIT javaScriptRequested(scrollScript(y));
    // Scrolling while the page loads and restores is not the reader's.
    if (!tracking) {
        tracking = true;
        Q_EMIT isTrackingScrollChanged();
    }
}

void UserGuideController::didScroll(double y) {
    // Scrolls before the first finished load are ignored, and so are non-finite offsets.
    if (!tracking || !std::isfinite(y)) return;
    // From titleThreshold downward the bar shows the title; nearer the top it shows none.
    setTitle(y < titleThreshold ? QString() : TextConstants::gettingStartedWithVemo);
    // The page sits below the viewer's bar: its own position is the reading position.
    yOffsetSetting().setWrappedValue(y);
}

bool UserGuideController::decideNavigation(const QUrl& link) {
    // Returns whether the view should load the link itself.
    switch (navigation(link, source)) {
    case Navigation::loadInPlace:
        return true;
    case Navigation::openOutside:
        // Relative links are resolved against the guide before they leave the app.
        opener()->openUrl(source.resolved(link));
        return false;
    case Navigation::refuse:
        return false;
    }
    return false;
}

void UserGuideController::followLink(const QString& link, QQuickTextDocument* document) {
    const QUrl url(link);
    if (!decideNavigation(url)) return;
    // A link without a fragment scrolls to the top; one naming an unknown anchor does nothing.
    const QString anchor = source.resolved(url).fragment(QUrl::FullyDecoded);
    double y = 0.0;
    if (!anchor.isEmpty()) {
        y = anchorPosition(document, anchor);
        if (y < 0.0) return;
    }
    Q_EMIT scrollRequested(std::clamp(y, 0.0, std::max(range, 0.0)), false);
}

double UserGuideController::anchorPosition(QQuickTextDocument* document, const QString& anchor) {
    QTextDocument* text = document != nullptr ? document->textDocument() : nullptr;
    if (text == nullptr || anchor.isEmpty()) return -1.0;
    // The anchor is looked for on the block's own format first, then on each fragment. The first
    // block carrying it wins, and its top in document coordinates is the position.
    for (QTextBlock block = text->begin(); block.isValid(); block = block.next()) {
        bool found = anchorsOf(block.charFormat(), anchor);
        for (auto it = block.begin(); !found && !it.atEnd(); ++it)
            found = anchorsOf(it.fragment().charFormat(), anchor);
        if (found) return text->documentLayout()->blockBoundingRect(block).top();
    }
    return -1.0;
}

void UserGuideController::showContents() {
    // Unlike the other scroll requests this one passes true, and the web page scrolls smoothly.
    Q_EMIT scrollRequested(0.0, true);
    Q_EMIT javaScriptRequested(QStringLiteral("window.scrollTo({top: 0, behavior: 'smooth'});"));
}

void UserGuideController::close() {
    // Clears the presenter's flag when there is a presenter, then asks the view to close.
    if (presenter) presenter->setUserGuidePresented(false);
    Q_EMIT closeRequested();
}

void UserGuideController::viewDidDisappear() {
    // Only the first disappearance counts. A missing callback still uses up that one chance.
    if (reviewRequested) return;
    reviewRequested = true;
    if (!reviewRequest) return;
    // Asked later on the main thread; the viewer does not wait, and may be gone by then.
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) return;
    // The callback is copied into the queued call, so it runs even if this controller is destroyed
    // first.
    QMetaObject::invokeMethod(
        application, [request = reviewRequest] { request(); }, Qt::QueuedConnection);
}

void UserGuideController::componentComplete() {
    // Fills in only the theme and presenter that were not set explicitly.
    const ViewEnvironment* environment = ViewEnvironment::of(qmlEngine(this));
    if (environment == nullptr) return;
    if (!theme) setTheme(environment->theme());
    if (!presenter) setPresenter(qobject_cast<MainViewModel*>(environment->mainViewModel()));
}

void UserGuideController::loadGuide() {
    const fileaccess::BoundedRead html =
        fileaccess::readBoundedFile(QQmlFile::urlToLocalFileOrQrc(source));
    // A failed read empties the guide and marks it unavailable; the rich text and guideChanged
    // follow either way.
    available = bool(html);
    guideHtml = available ? QString::fromUtf8(html.bytes) : QString();
    updateRichText();
    Q_EMIT guideChanged();
}

std::vector<std::pair<QString, QString>> UserGuideController::themeColors() const {
    if (!theme) return {};
    // Each name becomes the style variable --vemo-<name> that the guide reads.
    return {
        {QStringLiteral("text"), cssColor(theme->parameterValue().toQColor())},
        {QStringLiteral("heading"), cssColor(theme->parameterTitle().toQColor())},
        {QStringLiteral("link"), cssColor(theme->controlForeground().toQColor())},
        {QStringLiteral("rule"),
         cssColor(theme->derivedColor(Theme::DerivedColor::grid).toQColor())},
        {QStringLiteral("background"), cssColor(theme->background().toQColor())},
    };
}

QString UserGuideController::themeScript() const {
    // The guide's style reads its colours from these variables, with its own as fallbacks.
    if (!theme) return {};
    QString script = QStringLiteral("(function (style) {");
    for (const auto& [name, color] : themeColors())
        script += QStringLiteral(" style.setProperty('--vemo-%1', '%2');").arg(name, color);
    return script + QStringLiteral(" })(document.documentElement.style);");
}

void UserGuideController::requestThemeScript() {
    // A theme change may notify more than once; the page is restyled once per new colours.
    QString script = themeScript();
    // No theme gives an empty script, and an empty script is never sent.
    if (script.isEmpty() || script == sentThemeScript) return;
    sentThemeScript = std::move(script);
    Q_EMIT javaScriptRequested(sentThemeScript);
}

void UserGuideController::updateRichText() {
    // Rich text reads no style variables: each "var(--vemo-<name>, <fallback>)" of the guide's
    // style becomes the window's colour of that name, or the guide's own fallback.
    static const QRegularExpression variable(
        QStringLiteral(R"(var\(--vemo-([a-z]+)\s*,\s*([^)]*)\))"));
    const auto colors = themeColors();
    QString text;
    qsizetype last = 0;
    for (auto it = variable.globalMatch(guideHtml); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        text += QStringView(guideHtml).mid(last, match.capturedStart() - last);
        QString color = match.captured(2).trimmed();
        for (const auto& [name, themed] : colors)
            if (name == match.captured(1)) color = themed;
        text += color;
        last = match.capturedEnd();
    }
    // Copies the text after the last match, or the whole guide when nothing matched.
    text += QStringView(guideHtml).mid(last);
    // Rich text sizes headings by level alone, relative to the page's font, and takes only
    // size keywords for them: the fifth level would come out smaller than the text.
    const qsizetype head = text.indexOf(QStringLiteral("</head>"));
    // Without a head element, no heading sizes are added.
    if (head >= 0)
        text.insert(head, QStringLiteral("<style>h1 { font-size: xx-large; } h2, h3 { font-size: "
                                         "x-large; } h4 { font-size: large; } h5 { font-size: "
                                         "medium; }</style>\n"));
    // Unchanged text emits nothing, so repeated theme notices do not re-render the view.
    if (text == themedText) return;
    themedText = text;
    Q_EMIT richTextChanged();
}

void UserGuideController::setTitle(const QString& title) {
    if (title == currentTitle) return;
    currentTitle = title;
    Q_EMIT titleChanged();
}

} // namespace vemo
