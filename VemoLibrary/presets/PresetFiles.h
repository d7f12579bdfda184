#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Reading and writing preset files whose size and origin the store does not control.
namespace vemo::presetfiles {

/// The whole content of a regular file of at most `maximumBytes`, or none when it is not a
/// regular file, cannot be read or holds more. The bytes actually read count, never the size
/// the file system reports (files under /proc report 0); at most `maximumBytes` + 1 are read.
std::optional<QByteArray> readBoundedFile(const QString& path, qint64 maximumBytes);

/// Writes the bytes as a new file; false, leaving nothing behind, when the path already exists
/// or the write fails.
bool writeNewFile(const QString& path, const QByteArray& bytes);

} // namespace vemo::presetfiles
