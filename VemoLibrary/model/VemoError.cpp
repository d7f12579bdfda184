/*
 * Builds every VemoError. The constructors store a title and a message, and they keep a UTF-8 copy
 * of the message so that what() can return a pointer that lives as long as the error. The static
 * factories fix the wording for failures of type loading, preset storage, groups, import, export
 * and unit loading. Helpers in the anonymous namespace wrap names in curly quotes, cut file paths
 * or URLs down to their last component, and choose between a named preset and the host-supplied
 * state as the subject of a sentence.
 */
#include "VemoLibrary/model/VemoError.h"

#include "VemoLibrary/model/VemoAudioUnitType.h"

namespace vemo {

namespace {

/// “name”
QString quoted(const QString& name) {
    // The two escapes are the left and right double quotation marks, so the name Lead becomes
    // “Lead”.
    return QStringLiteral("\u201C") + name + QStringLiteral("\u201D");
}

/// The last component of a path or URL, trailing slashes ignored.
QString lastPathComponent(QString location) {
    while (location.size() > 1 && location.endsWith(QLatin1Char('/'))) location.chop(1);
    // For example, "/a/b/Lead.preset/" loses its trailing slash and yields "Lead.preset". With no
    // slash, lastIndexOf gives -1 and mid(0) keeps the whole string. A lone "/" is never chopped
    // and yields an empty string.
    return location.mid(location.lastIndexOf(QLatin1Char('/')) + 1);
}

// With a name this gives “Lead” preset; without one it gives "audio unit state", and the factories
// put "The" or "the" before either form.
QString subject(const std::optional<QString>& preset) {
    return preset ? quoted(*preset) + QStringLiteral(" preset")
                  : QStringLiteral("audio unit state");
}

} // namespace

// utf8Message must be initialised from errorMessage after errorMessage itself. Members are
// initialised in declaration order, so moving the utf8Message field above errorMessage would make
// this read an unset string.
VemoError::VemoError(QString title, QString message)
    : errorTitle(std::move(title)), errorMessage(std::move(message)),
      utf8Message(errorMessage.toUtf8()) {}

// The message becomes the other exception's what(), decoded as UTF-8.
VemoError::VemoError(QString title, const std::exception& details)
    : VemoError(std::move(title), QString::fromUtf8(details.what())) {}

// Lists every code of componentTypeTable in table order, joined by ", ". The rejected type goes
// through fourCharCodeText, so its non-printable bytes appear as "?".
VemoError VemoError::audioUnitTypeNotSupported(FourCharCode type) {
    QStringList codes;
    for (const auto& [code, kind] : componentTypeTable()) codes.append(fourCharCodeText(code));
    return {QStringLiteral("Audio Unit Type Not Supported"),
            QStringLiteral("Vemo can't load as the %1 Audio Unit type.\n\nThe supported types "
                           "are: %2.")
                .arg(fourCharCodeText(type), codes.join(QStringLiteral(", ")))};
}

VemoError VemoError::unexpectedError(const std::exception& details) {
    return {QStringLiteral("Unexpected Error"), details};
}

VemoError VemoError::unexpectedError(const QString& description) {
    return {QStringLiteral("Unexpected Error"), description};
}

VemoError VemoError::presetStorageAccessFailed() {
    return {QStringLiteral("Preset Storage Access Failed"),
            QStringLiteral("Stored user presets couldn't be accessed.")};
}

VemoError VemoError::presetNotFound(const QString& name) {
    return {QStringLiteral("Preset Not Found"),
            QStringLiteral("The ") + quoted(name) + QStringLiteral(" preset couldn't be found.")};
}

VemoError VemoError::presetAccessFailed(const QString& preset) {
    return {QStringLiteral("Preset Access Failed"),
            QStringLiteral("The ") + quoted(preset) +
                QStringLiteral(" preset file couldn't be accessed.")};
}

// For example, with the name Lead this reads "The “Lead” preset couldn't be loaded…"; without a
// name it reads "The audio unit state couldn't be loaded…".
VemoError VemoError::unexpectedPresetFormat(const std::optional<QString>& preset) {
    return {QStringLiteral("Unexpected Preset Format"),
            QStringLiteral("The ") + subject(preset) +
                QStringLiteral(" couldn't be loaded, as it's in unexpected format.")};
}

VemoError VemoError::newerStateFormat(const std::optional<QString>& preset) {
    return {QStringLiteral("Version Mismatch"),
            QStringLiteral("Couldn't load the ") + subject(preset) +
                QStringLiteral(", as it was created using a newer version of Vemo.\n\nDownload "
                               "the latest version from the App Store.")};
}

// The message is the same as the one from renameFailedWithGroupNameAlreadyExists; only the title
// tells the two apart.
VemoError VemoError::createFailedWithGroupNameAlreadyExists(const QString& name) {
    return {QStringLiteral("Group Create Failed"), QStringLiteral("A preset group with the name ") +
                                                       quoted(name) +
                                                       QStringLiteral(" already exists.")};
}

VemoError VemoError::renameFailedWithGroupNameAlreadyExists(const QString& name) {
    return {QStringLiteral("Group Rename Failed"), QStringLiteral("A preset group with the name ") +
                                                       quoted(name) +
                                                       QStringLiteral(" already exists.")};
}

VemoError VemoError::groupCreateFailed(const QString& group) {
    return {QStringLiteral("Group Create Failed"),
            QStringLiteral("The ") + quoted(group) +
                QStringLiteral(" preset group couldn't be created")};
}

// The new name is wrapped in straight quotes, not in the curly quotes that quoted() gives the old
// name.
VemoError VemoError::groupRenameFailed(const QString& group, const QString& to) {
    return {QStringLiteral("Group Rename Failed"),
            QStringLiteral("The ") + quoted(group) +
                QStringLiteral(" preset group couldn't be renamed to \"") + to +
                QStringLiteral("\"")};
}

VemoError VemoError::userGroupDeleteAllFailed() {
    return {QStringLiteral("Preset Delete All Failed"),
            QStringLiteral("Presets in the User group couldn't be deleted.")};
}

VemoError VemoError::groupDeleteFailed(const QString& group) {
    return {QStringLiteral("Group Delete Failed"),
            QStringLiteral("The ") + quoted(group) + QStringLiteral(" group couldn't be deleted.")};
}

VemoError VemoError::presetSaveFailed(const QString& preset) {
    return {QStringLiteral("Preset Save Failed"),
            QStringLiteral("The ") + quoted(preset) + QStringLiteral(" preset couldn't be saved.")};
}

VemoError VemoError::renameFailedWithPresetNameAlreadyExists(const QString& name) {
    return {QStringLiteral("Preset Rename Failed"), QStringLiteral("A preset with the name ") +
                                                        quoted(name) +
                                                        QStringLiteral(" already exists.")};
}

VemoError VemoError::presetRenameFailed(const QString& preset, const QString& to) {
    return {QStringLiteral("Preset Rename Failed"),
            QStringLiteral("The ") + quoted(preset) +
                QStringLiteral(" preset couldn't be renamed to \"") + to + QStringLiteral("\"")};
}

VemoError VemoError::presetDeleteFailed(const QString& preset) {
    return {QStringLiteral("Preset Delete Failed"),
            QStringLiteral("The ") + quoted(preset) +
                QStringLiteral(" preset couldn't be deleted.")};
}

// Only a list of exactly one path names its file, cut to its last component. An empty list also
// reads "Selected presets", so front() is reached only when one element exists.
VemoError VemoError::presetImportFailed(const QStringList& presets, const QString& group) {
    const QString what = presets.size() == 1
                             ? QStringLiteral("The ") + quoted(lastPathComponent(presets.front())) +
                                   QStringLiteral(" preset")
                             : QStringLiteral("Selected presets");
    return {QStringLiteral("Preset Import Failed"),
            what + QStringLiteral(" couldn't be imported into the ") + quoted(group) +
                QStringLiteral(" group.")};
}

VemoError VemoError::presetImportFailed(const std::exception& details) {
    return {QStringLiteral("Preset Import Failed"), details};
}

// Only the last component of the preset path enters the text.
VemoError VemoError::presetExportFailed(const QString& preset, const std::optional<QString>&) {
    return {QStringLiteral("Preset Export Failed"),
            QStringLiteral("The ") + quoted(lastPathComponent(preset)) +
                QStringLiteral(" preset couldn't be exported.")};
}

VemoError VemoError::presetExportFailed(const std::exception& details) {
    return {QStringLiteral("Preset Export Failed"), details};
}

VemoError VemoError::noPresetsToExport(const QString& group) {
    return {QStringLiteral("Nothing to Export"),
            QStringLiteral("The ") + quoted(group) +
                QStringLiteral(" group doesn't contain any presets.")};
}

// The system's information is appended after a blank line and a "More Info:" heading, and only
// when it is present.
VemoError VemoError::audioUnitLoadFailed(const std::optional<QString>& infoFromSystem) {
    QString message = QStringLiteral("The audio engine failed to load the Vemo audio unit.");
    if (infoFromSystem) message += QStringLiteral("\n\nMore Info:\n") + *infoFromSystem;
    return {QStringLiteral("Audio Unit Load Failed"), message};
}

} // namespace vemo
