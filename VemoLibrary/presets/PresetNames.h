#pragma once

#include <QFileInfoList>
#include <QString>

#include <filesystem>
#include <optional>

// Rules for the names of presets and groups, which are file and folder names, and the one way
// their folders are listed.
namespace vemo::presetnames {

/// Whether a name can be a preset file or group folder directly inside its folder: not empty,
/// not "." or "..", no "/" or NUL, no leading "." (hidden files are never listed), at most 255
/// bytes in UTF-8.
bool isValidName(const QString& name);

/// The path of a named entry directly inside a folder, or none when the name is not valid.
std::optional<QString> childPath(const QString& folder, const QString& name);

/// The order of names in every list: canonical (NFC) normalisation, then Unicode code points,
/// so upper case comes before lower case and no locale rule applies.
bool nameLess(const QString& a, const QString& b);

/// The entries of a folder in name order, hidden files left out, sub-folders kept; none when
/// the folder cannot be listed (missing, not a folder, unreadable). A symbolic link is kept only
/// when what it leads to lies inside `root` (the store's own folder): a link out of it, or one
/// that leads nowhere, is never listed, so no operation reaches through it.
std::optional<QFileInfoList> listFolder(const QString& folder, const QString& root);

/// Whether a path, with every link resolved, lies inside `root` (resolved too) or is `root`.
bool leadsInside(const QString& path, const QString& root);

/// A path for the standard file-system functions.
std::filesystem::path fileSystemPath(const QString& path);

} // namespace vemo::presetnames
