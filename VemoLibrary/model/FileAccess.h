#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The one way the model reads back and writes the files it keeps (presets, the settings, the
// application's saved state, exported copies): reads are bounded and never block on a pipe;
// writes survive a full disk, a read-only folder, a link and a crash mid-write.
namespace vemo::fileaccess {

/// The most a file the system reads back may hold: anything larger is not one of ours.
inline constexpr qint64 maximumReadSize = 16 * 1024 * 1024;

/// What a bounded read found at a path.
enum class ReadOutcome {
    read,     ///< a regular file, read whole
    missing,  ///< nothing is there
    notAFile, ///< a folder, pipe, device or socket, or a link that leads nowhere: never read
    tooLarge, ///< a regular file holding more than the bound
    /// A regular file that could not be opened or read now (no file descriptor left, no
    /// permission, an input/output error): it is still there and may read at the next try.
    failed,
};

/// The result of readBoundedFile.
struct BoundedRead {
    ReadOutcome outcome = ReadOutcome::failed;
    QByteArray bytes; ///< the whole content when `outcome` is `read`, else empty
    QString failure;  ///< why the read failed, in the system's words, when `outcome` is `failed`

    explicit operator bool() const { return outcome == ReadOutcome::read; }
};

/// The whole content of a regular file of at most `maximumBytes`, or why there is none. The
/// bytes actually read count, never the size the file system reports (files under /proc report
/// 0); at most `maximumBytes` + 1 are read. Only regular files are opened, so a pipe never
/// blocks the caller. Qt resource paths (":/...") are read too.
BoundedRead readBoundedFile(const QString& path, qint64 maximumBytes = maximumReadSize);

/// Replaces the file with the bytes, or creates it: written beside it, flushed and synced with
/// every step checked, then renamed over it, so that a reader sees the old file or the new one
/// and never part of either. False, with the old file kept and nothing left behind, when any
/// step fails (a full disk, a read-only folder) or when the entry at `path` is a symbolic link
/// (never written through) or anything else but a regular file.
bool writeFileAtomically(const QString& path, const QByteArray& bytes);

/// Writes the bytes as a new file; false, leaving nothing behind, when the path already exists
/// (a link included) or any step of the write fails.
bool writeNewFile(const QString& path, const QByteArray& bytes);

/// Whether anything is at `path`: a file, a folder, a pipe, or a link, even one that leads
/// nowhere.
bool entryExists(const QString& path);

/// What replaceKeepingAside did.
struct AsideReplacement {
    bool written = false;          ///< the bytes are the file at the path now
    std::optional<QString> keptAs; ///< where the entry that was there went; none when none was
};

/// Replaces whatever is at `path` with the bytes and keeps the entry that was there under the
/// name keepAside would give it. The new content is written and synced beside the file first;
/// only then does the old file take its aside name as a second link (a copy where the file
/// system has no links), and the new one its place, in one rename. So a failed write (a full
/// disk) leaves everything as it was, and a crash at any moment leaves the old file or the new
/// one at `path`, never neither. An entry that is no regular file (a link, a folder, a pipe) is
/// moved aside before the write, and back when the write fails. Nothing written when `written`
/// is false; an entry found there then stays where it was.
AsideReplacement replaceKeepingAside(const QString& path, const QByteArray& bytes);

/// Moves whatever is at `path` (a link is moved, never followed) to "<path>.bad", or, when that
/// name is taken, to the first free one of "<path>.bad.1", "<path>.bad.2", ...: a file the
/// system could not make sense of is kept for the user, and no copy kept before is ever
/// replaced. The path it was moved to; none when it cannot be moved (nothing there, no right to
/// rename, every name taken).
std::optional<QString> keepAside(const QString& path);

} // namespace vemo::fileaccess
