/*
 * Backs the support menu's three actions. The mail link is built on each request from the subject
 * and the body, and the body counts only when it holds a string. Both links go through the
 * engine's UrlOpener, and the result is false when no opener is found or opening fails.
 */
#include "VemoLibrary/screens/SupportContact.h"

#include "VemoLibrary/model/Links.h"
#include "VemoLibrary/model/Pasteboard.h"
#include "VemoLibrary/model/TextConstants.h"
#include "VemoLibrary/theme/UrlOpener.h"

#include <QQmlEngine>

namespace vemo {

void SupportContact::setMailBody(const QVariant& mailBody) {
    if (mailBody == body) return;
    body = mailBody;
    Q_EMIT mailBodyChanged();
}

QUrl SupportContact::mailUrl() const {
    std::optional<QString> text;
    // Any non-string body, including an empty QVariant, leaves text unset, so the link carries no
    // body.
    if (body.metaType().id() == QMetaType::QString) text = body.toString();
    return Links::supportMail(QStringLiteral("Vemo Support"), text);
}

bool SupportContact::open(const QUrl& url) {
    UrlOpener* opener = UrlOpener::of(qmlEngine(this));
    return opener != nullptr && opener->openUrl(url);
}

bool SupportContact::openMailApp() {
    return open(mailUrl());
}

void SupportContact::copyEmailAddress() {
    setPasteboardString(TextConstants::supportEmail);
}

bool SupportContact::useOnlineForm() {
    return open(Links::contactForm());
}

} // namespace vemo
