#pragma once

#include "VemoLibrary/model/VemoError.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>
#include <optional>

namespace vemo {

/// A failure shown as an alert with its title, its message (both verbatim) and one "OK"
/// button, the logic behind the view ErrorAlert. The alert is up exactly while an error is set;
/// taking it down, by "OK" or otherwise, clears the error. Main thread only.
class ErrorAlertModifier : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("An error alert is made by the model whose errors it shows")

    /// True while an error is set. Writing false clears the error; writing true does nothing.
    Q_PROPERTY(bool isPresented READ isPresented WRITE setPresented NOTIFY errorChanged)
    Q_PROPERTY(QString title READ title NOTIFY errorChanged)
    Q_PROPERTY(QString message READ message NOTIFY errorChanged)
    /// The one button's title, "OK".
    Q_PROPERTY(QString buttonTitle READ buttonTitle CONSTANT)

public:
    explicit ErrorAlertModifier(QObject* parent = nullptr);

    const std::optional<VemoError>& error() const { return shown; }
    /// Shows an error, replacing the one shown; none takes the alert down without running
    /// onDismiss.
    void setError(std::optional<VemoError> error);

    bool isPresented() const { return shown.has_value(); }
    void setPresented(bool presented);
    QString title() const { return shown ? shown->title() : QString(); }
    QString message() const { return shown ? shown->message() : QString(); }
    static QString buttonTitle() { return QStringLiteral("OK"); }

    /// Run when the user confirms the alert with "OK"; may be empty.
    std::function<void()> onDismiss;

    /// "OK": runs onDismiss, then takes the alert down.
    Q_INVOKABLE void confirm();

Q_SIGNALS:
    void errorChanged();

private:
    std::optional<VemoError> shown;
};

} // namespace vemo
