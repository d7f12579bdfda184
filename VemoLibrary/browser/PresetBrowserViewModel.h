#pragma once

#include "VemoLibrary/browser/PresetBrowserAction.h"
#include "VemoLibrary/model/VemoError.h"
#include "VemoLibrary/presets/PresetGroup.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <optional>

namespace vemo {

class PresetManager;

/// The one model of a window's preset selector and browser: the state of preset management in
/// the interface and every operation the user starts, each turned into calls on the unit's
/// preset store. Made by the window's view controller once the unit is there; it keeps the
/// store (and with it the unit) alive for its own life. Main thread only.
class PresetBrowserViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The preset browser's model is made by the window's view controller")

    /// The pending name-entry request as {"action": the action's number, "initialText",
    /// "group": the group's raw value}, or null.
    Q_PROPERTY(QVariant textInputModel READ textInputModelVariant NOTIFY textInputModelChanged)

public:
    /// A request for a name entry (or for the search field): what it is for, the text it starts
    /// with and the group that was selected when it was made. Two requests are equal when all
    /// three are (groups by raw value).
    struct TextInputModel {
        PresetBrowserAction action;
        QString initialText;
        PresetGroup group;

        friend bool operator==(const TextInputModel&, const TextInputModel&) = default;
    };

    explicit PresetBrowserViewModel(std::shared_ptr<PresetManager> presetManager,
                                    QObject* parent = nullptr);
    ~PresetBrowserViewModel() override;

    PresetManager& presetManager() const { return *store; }

    /// At most one request is pending; assigning one asks the selector or the browser to open
    /// the entry for it, none withdraws it.
    const std::optional<TextInputModel>& textInputModel() const { return request; }
    void setTextInputModel(std::optional<TextInputModel> textInputModel);

    /// The failure the error alert shows; the last failure wins.
    const std::optional<VemoError>& error() const { return failure; }
    void setError(std::optional<VemoError> error);

    /// Copies a file opened from outside (a command-line argument, a file dropped on the window)
    /// into the selected group and loads it; a failure goes to `error`.
    void importPreset(const QString& file);

Q_SIGNALS:
    void textInputModelChanged();
    void errorChanged();

private:
    QVariant textInputModelVariant() const;

    std::shared_ptr<PresetManager> store;
    std::optional<TextInputModel> request;
    std::optional<VemoError> failure;
};

} // namespace vemo
