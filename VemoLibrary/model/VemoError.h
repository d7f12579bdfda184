#pragma once

#include "platform/audiounit/render/AudioUnitTypes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <exception>
#include <optional>

namespace vemo {

/// The model's one error: a title and a message, shown as an alert. Thrown or published; the
/// named factories fix every title and message. Names stand between “ and ”.
class VemoError : public std::exception {
public:
    VemoError(QString title, QString message);
    /// The message is the error's own description.
    VemoError(QString title, const std::exception& details);

    const QString& title() const { return errorTitle; }
    const QString& message() const { return errorMessage; }
    /// The message, as hosts and alerts read it.
    const QString& errorDescription() const { return errorMessage; }
    const QString& localizedDescription() const { return errorMessage; }
    /// The message in UTF-8.
    const char* what() const noexcept override { return utf8Message.constData(); }

    static VemoError audioUnitTypeNotSupported(FourCharCode type);
    static VemoError unexpectedError(const std::exception& details);
    static VemoError unexpectedError(const QString& description);
    static VemoError presetStorageAccessFailed();
    static VemoError presetNotFound(const QString& name);
    static VemoError presetAccessFailed(const QString& preset);
    /// Without a preset name the subject is the state a host supplied.
    static VemoError unexpectedPresetFormat(const std::optional<QString>& preset);
    static VemoError newerStateFormat(const std::optional<QString>& preset);
    static VemoError createFailedWithGroupNameAlreadyExists(const QString& name);
    static VemoError renameFailedWithGroupNameAlreadyExists(const QString& name);
    static VemoError groupCreateFailed(const QString& group);
    static VemoError groupRenameFailed(const QString& group, const QString& to);
    static VemoError userGroupDeleteAllFailed();
    static VemoError groupDeleteFailed(const QString& group);
    static VemoError presetSaveFailed(const QString& preset);
    static VemoError renameFailedWithPresetNameAlreadyExists(const QString& name);
    static VemoError presetRenameFailed(const QString& preset, const QString& to);
    static VemoError presetDeleteFailed(const QString& preset);
    /// `presets` are file paths or URLs; one names its file, any other number reads "Selected
    /// presets".
    static VemoError presetImportFailed(const QStringList& presets, const QString& group);
    static VemoError presetImportFailed(const std::exception& details);
    /// `preset` is a file path or URL; the group does not enter the text.
    static VemoError presetExportFailed(const QString& preset, const std::optional<QString>& group);
    static VemoError presetExportFailed(const std::exception& details);
    static VemoError noPresetsToExport(const QString& group);
    static VemoError audioUnitLoadFailed(const std::optional<QString>& infoFromSystem);

private:
    QString errorTitle;
    QString errorMessage;
    QByteArray utf8Message;
};

} // namespace vemo
