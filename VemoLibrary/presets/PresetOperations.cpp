// Operations that change the preset folders or copy presets in and out of them.

#include "VemoLibrary/model/FileAccess.h"
#include "VemoLibrary/presets/PresetManager.h"
#include "VemoLibrary/presets/PresetNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <system_error>

namespace vemo {

using presetnames::childPath;
using presetnames::fileSystemPath;
using presetnames::isValidName;

namespace {

/// Only the user's own presets and groups change; the factory content is read-only.
bool isShippedPreset(const PresetPath& path) {
    return path.isStarterPreset() || (path.isGrouped() && path.group()->isFactory());
}

/// The base name of an imported file: its name without the last extension.
QString importBaseName(const QString& file) {
    return QFileInfo(file).completeBaseName();
}

} // namespace

void PresetManager::createGroup(const QString& name) {
    const auto folder = childPath(customFolder, name);
    if (!folder || !QDir().mkpath(*folder)) throw VemoError::groupCreateFailed(name);
}

void PresetManager::renameGroup(const Group& group, const QString& newName) {
    const QString oldName = group.displayName();
    if (!group.isCustom()) throw VemoError::groupRenameFailed(oldName, newName);
    const auto from = childPath(customFolder, group.name());
    const auto to = childPath(customFolder, newName);
    if (!from || !to || !QFileInfo(*from).isDir())
        throw VemoError::groupRenameFailed(oldName, newName);
    if (*from == *to) return;
    // Groups never merge: a rename onto any existing entry fails, though the system would
    // move a folder onto an empty one.
    if (QFileInfo::exists(*to)) throw VemoError::groupRenameFailed(oldName, newName);
    std::error_code error;
    std::filesystem::rename(fileSystemPath(*from), fileSystemPath(*to), error);
    if (error) throw VemoError::groupRenameFailed(oldName, newName);

    if (group == selectedGroup()) {
        const Group renamed = Group::custom(newName);
        monitorSelectedGroupFolder(*to, renamed);
        setSelectedGroup(renamed);
        presetPublisher->sendUpdate();
    }
}

void PresetManager::deleteGroup(const Group& group) {
    if (selectedPath.isGrouped() && *selectedPath.group() == group)
        selectedPath = Path::restoredState(selectedPath.name());

    struct UpdateAtEnd {
        Publisher& publisher;
        ~UpdateAtEnd() { publisher.sendUpdate(); }
    } updateAtEnd{*presetPublisher};

    switch (group.kind()) {
    case Group::Kind::custom: {
        if (group == selectedGroup()) selectGroupWatchingFolder(Group::user());
        const auto folder = childPath(customFolder, group.name());
        if (!folder) throw VemoError::groupDeleteFailed(group.name());
        const QFileInfo info(*folder);
        // A group that is a link goes as a link: what it leads to is not the group's to delete.
        // Inside a real folder, removing never follows a link either.
        const bool removed = info.isSymLink() ? QFile::remove(*folder)
                             : info.isDir()   ? QDir(*folder).removeRecursively()
                                              : false;
        if (!removed) throw VemoError::groupDeleteFailed(group.name());
        break;
    }
    case Group::Kind::factory:
        break;
    case Group::Kind::user: {
        const auto listing = listContainerFolder(userFolder);
        if (!listing) throw VemoError::userGroupDeleteAllFailed();
        for (const QFileInfo& entry : *listing) {
            const bool removed = entry.isDir() && !entry.isSymLink()
                                     ? QDir(entry.filePath()).removeRecursively()
                                     : QFile::remove(entry.filePath());
            if (!removed) throw VemoError::userGroupDeleteAllFailed();
        }
        break;
    }
    }
}

void PresetManager::renamePreset(const Path& path, const QString& newName) {
    const auto file = url(path);
    if (!file) throw VemoError::presetNotFound(path.name());
    if (isShippedPreset(path) || !isValidName(newName))
        throw VemoError::presetRenameFailed(path.name(), newName);
    // Renaming onto itself would otherwise replace the preset with itself.
    if (newName == path.name()) return;
    const QString destination = QFileInfo(*file).absolutePath() + QLatin1Char('/') + newName;
    // Only a preset of the list is replaced: an entry the list does not hold yet was never
    // offered as a name that clashes.
    if (fileaccess::entryExists(destination) && !isReplaceablePreset(*path.group(), newName))
        throw VemoError::presetRenameFailed(path.name(), newName);
    // One atomic rename: a preset of the new name is replaced, and a failure loses neither.
    std::error_code error;
    std::filesystem::rename(fileSystemPath(*file), fileSystemPath(destination), error);
    if (error) throw VemoError::presetRenameFailed(path.name(), newName);

    relistGroupOf(path);
    if (path == selectedPath) selectedPath = selectedPath.renamed(newName);
    presetPublisher->sendUpdate();
}

void PresetManager::deletePreset(const Path& path) {
    const auto file = url(path);
    if (!file) throw VemoError::presetNotFound(path.name());
    if (isShippedPreset(path) || !QFile::remove(*file))
        throw VemoError::presetDeleteFailed(path.name());
    relistGroupOf(path);
    if (path == selectedPath) selectedPath = Path::restoredState(path.name());
    presetPublisher->sendUpdate();
}

QString PresetManager::exportPreset(const Path& path) {
    const auto file = url(path);
    if (!file) throw VemoError::presetNotFound(path.name());
    return exportCopy(*file);
}

QStringList PresetManager::presetURLsForExport(const Group& group) {
    QFileInfoList files;
    if (const auto folder = folderOf(group)) {
        const auto listing = listContainerFolder(*folder);
        if (!listing) throw VemoError::presetStorageAccessFailed();
        files = *listing;
    }
    if (files.isEmpty()) throw VemoError::noPresetsToExport(group.displayName());
    QStringList copies;
    for (const QFileInfo& file : files) copies.append(exportCopy(file.filePath()));
    return copies;
}

std::optional<QString> PresetManager::importCopy(const QString& file, const Group& group) const {
    // Read once, bounded, and checked before the destination is touched: a huge file, a pipe or
    // something that is no document never reaches the user's folder.
    const fileaccess::BoundedRead read = fileaccess::readBoundedFile(file, maximumPresetFileSize);
    if (!read || !parseDocument(read.bytes)) return std::nullopt;
    const auto destination = importURL(importBaseName(file), group, true);
    if (!destination || !fileaccess::writeNewFile(*destination, read.bytes)) return std::nullopt;
    return destination;
}

void PresetManager::importPresetFile(const QString& file) {
    QString newName;
    try {
        if (selectedGroup().isFactory()) selectGroupWatchingFolder(Group::user());
        const auto destination = importCopy(file, selectedGroup());
        if (!destination)
            throw VemoError::presetImportFailed({file}, selectedGroup().displayName());
        newName = QFileInfo(*destination).fileName();
        enterIntoSelectedList(newName, *destination);
    } catch (const VemoError&) {
        throw VemoError::presetImportFailed({file}, selectedGroup().displayName());
    }
    loadPreset(Path::grouped(selectedGroup(), newName));
}

void PresetManager::importPresets(const QStringList& files, const Group& group) {
    for (const QString& file : files)
        if (!importCopy(file, group))
            throw VemoError::presetImportFailed(files, group.displayName());
}

} // namespace vemo
