#pragma once

#include "VemoLibrary/browser/PresetBrowserViewModel.h"
#include "VemoLibrary/screens/ConfirmationDialogViewModel.h"
#include "VemoLibrary/screens/ErrorAlertModifier.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <optional>

namespace vemo {

/// The logic of one inline name entry of the preset browser (the selector's save entry, the
/// search row's new-group entry, a header's or a row's rename entry). It takes the pending
/// request when it appears, prefills and focuses the field, checks the typed name (an
/// existing preset or custom group of that name, a name that cannot be a file), asks before
/// overwriting a preset on save, runs the operation and ends the request; a refused name shows
/// in its own alert and the field takes the focus again 0.2 s after the alert or a declined
/// overwrite has gone. Leaving the screen withdraws the request it first saw, unless another
/// request has taken over. Main thread only.
class PresetNameEntryController : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(vemo::PresetBrowserViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY
                   viewModelChanged)
    Q_PROPERTY(vemo::ConfirmationDialogViewModel* confirmationDialog READ confirmationDialog WRITE
                   setConfirmationDialog NOTIFY confirmationDialogChanged)
    Q_PROPERTY(vemo::MainViewInfo* mainViewInfo READ mainViewInfo WRITE setMainViewInfo NOTIFY
                   mainViewInfoChanged)
    Q_PROPERTY(QString inputText READ inputText WRITE setInputText NOTIFY inputTextChanged)
    Q_PROPERTY(bool isTextFieldFocused READ isTextFieldFocused WRITE setTextFieldFocused NOTIFY
                   isTextFieldFocusedChanged)
    /// "Preset Name", "Group Name" or empty, by the pending request.
    Q_PROPERTY(QString placeholder READ placeholder NOTIFY requestChanged)
    /// The save entries sit centred in the top bar; the others are leading-aligned.
    Q_PROPERTY(bool isCentred READ isCentred NOTIFY requestChanged)
    /// The submit button's symbol; empty for requests without one.
    Q_PROPERTY(QString submitSymbol READ submitSymbol NOTIFY requestChanged)
    Q_PROPERTY(bool isSubmitEnabled READ isSubmitEnabled NOTIFY inputTextChanged)
    /// The refusal the entry shows; dismissing it gives the field the focus again later.
    Q_PROPERTY(vemo::ErrorAlertModifier* errorAlert READ errorAlert CONSTANT)

public:
    /// How long the field waits for an alert or a dialog to go before it takes the focus again.
    static constexpr int refocusDelayMilliseconds = 200;

    explicit PresetNameEntryController(QObject* parent = nullptr);
    ~PresetNameEntryController() override;

    PresetBrowserViewModel* viewModel() const { return browser.data(); }
    void setViewModel(PresetBrowserViewModel* viewModel);
    ConfirmationDialogViewModel* confirmationDialog() const { return confirmation.data(); }
    void setConfirmationDialog(ConfirmationDialogViewModel* dialog);
    MainViewInfo* mainViewInfo() const { return info.data(); }
    void setMainViewInfo(MainViewInfo* mainViewInfo);

    const QString& inputText() const { return text; }
    void setInputText(const QString& inputText);
    bool isTextFieldFocused() const { return focused; }
    void setTextFieldFocused(bool focused);
    QString placeholder() const;
    bool isCentred() const;
    QString submitSymbol() const;
    bool isSubmitEnabled() const { return !text.isEmpty(); }
    ErrorAlertModifier* errorAlert() const { return alert.get(); }

    /// The first request this entry saw.
    const std::optional<PresetBrowserViewModel::TextInputModel>& cachedTextInputModel() const {
        return cached;
    }

    /// The entry came on screen: the keyboard gives way, and the pending request is taken.
    Q_INVOKABLE void appear();
    /// The entry left the screen: its own request, if still pending, is withdrawn.
    Q_INVOKABLE void disappear();
    /// Escape or the cancel button: the request ends.
    Q_INVOKABLE void cancel();
    /// Return or the submit button, with the pending request.
    Q_INVOKABLE void submit();

Q_SIGNALS:
    void viewModelChanged();
    void confirmationDialogChanged();
    void mainViewInfoChanged();
    void inputTextChanged();
    void isTextFieldFocusedChanged();
    void requestChanged();

private:
    using Request = PresetBrowserViewModel::TextInputModel;

    void requestDidChange();
    /// Unfocuses and ends the pending request.
    void endRequest();
    void refuse(const VemoError& error);
    void refocusAfterDelay();
    void save(bool andExport);
    void performSave(bool andExport, const QString& name);
    /// The names of a group's presets as the store lists them, unfiltered.
    QStringList presetNames(const PresetGroup& group) const;
    bool isCustomGroupName(const QString& name) const;

    QPointer<PresetBrowserViewModel> browser;
    QPointer<ConfirmationDialogViewModel> confirmation;
    QPointer<MainViewInfo> info;
    QMetaObject::Connection requestObserver;
    std::unique_ptr<ErrorAlertModifier> alert;
    std::optional<Request> cached;
    QString text;
    bool focused = false;
    bool isShown = false;
};

} // namespace vemo
