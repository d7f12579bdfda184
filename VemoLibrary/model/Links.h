#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace vemo::Links {

/// The web pages the settings, the about page and the support menu open. Each is made once.
const QUrl& tutorials();
const QUrl& changelog();
const QUrl& faqPage();
const QUrl& submitFeedback();
const QUrl& contactForm();
const QUrl& tovrinOnX();
const QUrl& tovrinOnInstagram();
const QUrl& tovrinOnYoutube();
const QUrl& tovrinOnThreads();
const QUrl& appStoreReview();
const QUrl& testFlightInvite();
const QUrl& artistPresets();
const QUrl& artistThemes();

/// A mailto link to the support address with the subject and, when given, the body.
QUrl supportMail(const QString& subject, const std::optional<QString>& body);

} // namespace vemo::Links
