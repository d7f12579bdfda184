#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace vemo {

/// The three ways of reaching support that the support menu offers: a mail in the mail program
/// with the subject "Vemo Support" and the prepared body (none when there is no body), the
/// support address on the pasteboard, or the contact form on the web. URLs go to the engine's
/// UrlOpener.
class SupportContact : public QObject {
    Q_OBJECT
    QML_ELEMENT

    /// The prepared body of the mail: a text, or anything else (undefined) for none.
    Q_PROPERTY(QVariant mailBody READ mailBody WRITE setMailBody NOTIFY mailBodyChanged)

public:
    explicit SupportContact(QObject* parent = nullptr) : QObject(parent) {}

    const QVariant& mailBody() const { return body; }
    void setMailBody(const QVariant& mailBody);

    /// The mail link: the subject first, then the body when there is one.
    QUrl mailUrl() const;

    /// "Open Mail App".
    Q_INVOKABLE bool openMailApp();
    /// "Copy Email Address": replaces the pasteboard's contents with the support address.
    Q_INVOKABLE void copyEmailAddress();
    /// "Use Online Form".
    Q_INVOKABLE bool useOnlineForm();

Q_SIGNALS:
    void mailBodyChanged();

private:
    bool open(const QUrl& url);

    QVariant body;
};

} // namespace vemo
