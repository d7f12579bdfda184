#pragma once

#include "VemoLibrary/screens/ConfirmationDialogData.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <cstdint>
#include <optional>

namespace vemo {

/// The window's one pending confirmation. A view that wants a destructive action confirmed
/// writes its data here; the main view alone shows it, as an alert titled with the data's title,
/// the message "This action can not be undone.", a "Cancel" button and the destructive button.
/// Main thread only.
class ConfirmationDialogViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The window's confirmation is made with the window's models")

    /// True while data is pending. Writing false withdraws it without calling its handler;
    /// writing true does nothing.
    Q_PROPERTY(bool isPresented READ isPresented WRITE setPresented NOTIFY dataChanged)
    Q_PROPERTY(QString title READ title NOTIFY dataChanged)
    Q_PROPERTY(QString actionTitle READ actionTitle NOTIFY dataChanged)
    Q_PROPERTY(QString message READ message CONSTANT)
    Q_PROPERTY(QString cancelTitle READ cancelTitle CONSTANT)

public:
    explicit ConfirmationDialogViewModel(QObject* parent = nullptr);

    const std::optional<ConfirmationDialogData>& data() const { return pending; }
    /// Requests a confirmation, replacing a pending one; none withdraws it. No handler runs.
    void setData(std::optional<ConfirmationDialogData> data);

    bool isPresented() const { return confirmationDialogIsPresentedGet(pending); }
    void setPresented(bool presented);
    QString title() const { return pending ? pending->title : QString(); }
    QString actionTitle() const { return pending ? pending->actionTitle : QString(); }
    static QString message() { return QStringLiteral("This action can not be undone."); }
    static QString cancelTitle() { return QStringLiteral("Cancel"); }

    /// The user's answer: the pending handler hears it once, then the request is withdrawn,
    /// unless the handler made a new one, which stays.
    Q_INVOKABLE void choose(bool confirmed);

Q_SIGNALS:
    void dataChanged();

private:
    std::optional<ConfirmationDialogData> pending;
    /// Counts requests, so an answer withdraws only the request it answered.
    uint64_t generation = 0;
};

} // namespace vemo
