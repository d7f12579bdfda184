/*
 * Builds each outbound web link once, on its first call, from a host constant and a path. The
 * support mailto link is built again on every call from its subject and optional body.
 */
#include "VemoLibrary/model/Links.h"

#include "VemoLibrary/model/TextConstants.h"

#include <QUrlQuery>

namespace vemo::Links {

namespace {
// Configured hosts: one per site, shared by every link to it.
constexpr const char* makerSite = "https://tovrin.com";
constexpr const char* feedbackSite = "https://feedback.tovrin.com";
constexpr const char* storeSite = "https://store.tovrin.com";
constexpr const char* betaSite = "https://beta.tovrin.com";
constexpr const char* storePageName = "vemo-modular-synth";
constexpr const char* storeNumber = "6443210987";
constexpr const char* betaInvitationCode = "vemo5beta";

// The host and the path are joined as they are, with no separator added. StrictMode makes QUrl
// reject malformed input, so a bad path gives an invalid URL rather than a repaired one.
QUrl link(const char* site, const QString& pathAndQuery) {
    return QUrl(QString::fromLatin1(site) + pathAndQuery, QUrl::StrictMode);
}
} // namespace

// Defines name() around a function-local static URL. By C++ rules it is initialised once, safely
// across threads, on the first call, and later calls return the same reference.
#define VEMO_LINK(name, site, path)                                                                \
    const QUrl& name() {                                                                           \
        static const QUrl url = link(site, path);                                                  \
        return url;                                                                                \
    }

// Every non-empty path begins with a slash because it is appended straight to the host. The empty
// path of submitFeedback below links to the bare host.
VEMO_LINK(tutorials, makerSite, QStringLiteral("/vemo/tutorials"))
VEMO_LINK(changelog, feedbackSite, QStringLiteral("/changelog"))
VEMO_LINK(faqPage, makerSite, QStringLiteral("/vemo/faq"))
VEMO_LINK(submitFeedback, feedbackSite, QString())
VEMO_LINK(contactForm, makerSite, QStringLiteral("/contact/"))
VEMO_LINK(tovrinOnX, "https://x.com", QStringLiteral("/Tovrin"))
VEMO_LINK(tovrinOnInstagram, "https://www.instagram.com", QStringLiteral("/tovrin"))
VEMO_LINK(tovrinOnYoutube, "https://www.youtube.com", QStringLiteral("/@tovrin"))
VEMO_LINK(tovrinOnThreads, "https://www.threads.net", QStringLiteral("/tovrin"))
VEMO_LINK(appStoreReview, storeSite,
          QStringLiteral("/app/%1/id%2?action=write-review")
              .arg(QLatin1String(storePageName), QLatin1String(storeNumber)))
VEMO_LINK(testFlightInvite, betaSite, QStringLiteral("/join/") + QLatin1String(betaInvitationCode))
VEMO_LINK(artistPresets, makerSite, QStringLiteral("/vemo/artist-presets"))
VEMO_LINK(artistThemes, makerSite, QStringLiteral("/vemo/artist-themes"))

#undef VEMO_LINK

QUrl supportMail(const QString& subject, const std::optional<QString>& body) {
    // The support address is the path of a mailto URL. When no body is given, no body item is
    // added at all, whereas an empty subject still adds a subject item with an empty value.
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(TextConstants::supportEmail);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), subject);
    if (body) query.addQueryItem(QStringLiteral("body"), *body);
    url.setQuery(query);
    return url;
}

} // namespace vemo::Links
