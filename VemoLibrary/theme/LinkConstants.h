/*
 * Declares the `VemoLinks` QML singleton. It has one CONSTANT QUrl property per link, each read
 * through a static getter, so QML bindings read a link once and never wait for a change signal.
 * The object itself holds no state.
 */
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace vemo {

/// The web links for views, as the singleton `VemoLinks`: a view hands
/// one to the `UrlOpener`. Constants, the same in every engine.
class LinkConstants : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(VemoLinks)
    QML_SINGLETON

    Q_PROPERTY(QUrl tutorials READ tutorials CONSTANT)
    Q_PROPERTY(QUrl changelog READ changelog CONSTANT)
    Q_PROPERTY(QUrl faqPage READ faqPage CONSTANT)
    Q_PROPERTY(QUrl submitFeedback READ submitFeedback CONSTANT)
    Q_PROPERTY(QUrl contactForm READ contactForm CONSTANT)
    Q_PROPERTY(QUrl tovrinOnX READ tovrinOnX CONSTANT)
    Q_PROPERTY(QUrl tovrinOnInstagram READ tovrinOnInstagram CONSTANT)
    Q_PROPERTY(QUrl tovrinOnYoutube READ tovrinOnYoutube CONSTANT)
    Q_PROPERTY(QUrl tovrinOnThreads READ tovrinOnThreads CONSTANT)
    Q_PROPERTY(QUrl appStoreReview READ appStoreReview CONSTANT)
    Q_PROPERTY(QUrl testFlightInvite READ testFlightInvite CONSTANT)
    Q_PROPERTY(QUrl artistPresets READ artistPresets CONSTANT)
    Q_PROPERTY(QUrl artistThemes READ artistThemes CONSTANT)

public:
    // A default constructor and no create() factory let the QML engine make its own instance.
    // Every instance is alike, because all the getters are static.
    explicit LinkConstants(QObject* parent = nullptr) : QObject(parent) {}

    // The same functions serve C++ directly and, through the READ entries above, QML.
    static QUrl tutorials();
    static QUrl changelog();
    static QUrl faqPage();
    static QUrl submitFeedback();
    static QUrl contactForm();
    static QUrl tovrinOnX();
    static QUrl tovrinOnInstagram();
    static QUrl tovrinOnYoutube();
    static QUrl tovrinOnThreads();
    static QUrl appStoreReview();
    static QUrl testFlightInvite();
    static QUrl artistPresets();
    static QUrl artistThemes();
};

} // namespace vemo
