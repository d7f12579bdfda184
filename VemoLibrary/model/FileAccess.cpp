#include "VemoLibrary/model/FileAccess.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vemo::fileaccess {

namespace {

constexpr qint64 chunkBytes = 64 * 1024;

/// The most numbered copies kept aside beside one file ("<name>.bad.1" ...): a bound on the
/// names tried, far beyond what a user ever collects.
constexpr int maximumAsideCopies = 99;

/// Writes every byte into an open file and makes sure they reached the disk: each step is
/// checked, since a buffered write only fails when its buffer is flushed.
bool writeAllAndSync(QFileDevice& file, const QByteArray& bytes) {
    return file.write(bytes) == bytes.size() && file.flush() && ::fsync(file.handle()) == 0 &&
           file.error() == QFileDevice::NoError;
}

/// Writes the bytes beside the file at `path`, flushed and synced with every step checked, then,
/// once `beforeRename` agrees, renames them over it. False, with nothing renamed and nothing left
/// behind, when any step fails or `beforeRename` does not agree.
bool saveBeside(const QString& path, const QByteArray& bytes,
                const std::function<bool()>& beforeRename) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // Qt 6.4's commit() flushes what is still buffered itself and, when that flush fails (a full
    // disk), renames the short file over the target all the same and reports success: so the
    // whole content is flushed and checked here, before commit() may rename anything.
    if (!writeAllAndSync(file, bytes) || !beforeRename()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

/// A path inside the application's Qt resources: read through QFile, never through the system.
bool isResourcePath(const QString& path) {
    return path.startsWith(QLatin1Char(':'));
}

BoundedRead failedRead(int error) {
    return {
        ReadOutcome::failed, {}, QString::fromStdString(std::generic_category().message(error))};
}

/// What an open() or stat() that failed with `error` says about the entry at `name`.
BoundedRead absentOrFailed(const QByteArray& name, int error) {
    if (error == ENOENT || error == ENOTDIR) {
        // A link that leads nowhere is something the caller must not write through.
        struct stat link {};
        if (::lstat(name.constData(), &link) == 0 && S_ISLNK(link.st_mode))
            return {ReadOutcome::notAFile, {}, {}};
        return {ReadOutcome::missing, {}, {}};
    }
    if (error == ELOOP) return {ReadOutcome::notAFile, {}, {}};
    return failedRead(error);
}

/// Reads an open descriptor whole, up to one byte past the bound.
BoundedRead readOpenFile(int descriptor, qint64 maximumBytes) {
    struct stat entry {};
    if (::fstat(descriptor, &entry) != 0) return failedRead(errno);
    if (!S_ISREG(entry.st_mode)) return {ReadOutcome::notAFile, {}, {}};
    QByteArray bytes;
    const qint64 limit = maximumBytes + 1;
    while (bytes.size() < limit) {
        const qint64 wanted = std::min(chunkBytes, limit - bytes.size());
        const qsizetype start = bytes.size();
        bytes.resize(start + wanted);
        const ssize_t read = ::read(descriptor, bytes.data() + start, size_t(wanted));
        if (read < 0) {
            if (errno == EINTR) {
                bytes.resize(start);
                continue;
            }
            return failedRead(errno);
        }
        bytes.resize(start + read);
        if (read == 0) break;
    }
    if (bytes.size() > maximumBytes) return {ReadOutcome::tooLarge, {}, {}};
    return {ReadOutcome::read, std::move(bytes), {}};
}

BoundedRead readResource(const QString& path, qint64 maximumBytes) {
    const QFileInfo entry(path);
    if (!entry.exists()) return {ReadOutcome::missing, {}, {}};
    if (!entry.isFile()) return {ReadOutcome::notAFile, {}, {}};
    if (entry.size() > maximumBytes) return {ReadOutcome::tooLarge, {}, {}};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {ReadOutcome::failed, {}, file.errorString()};
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return {ReadOutcome::failed, {}, file.errorString()};
    return {ReadOutcome::read, std::move(bytes), {}};
}

/// Renames without ever replacing what is at `to`: false with errno EEXIST when something is.
bool renameWithoutReplacing(const QByteArray& from, const QByteArray& to) {
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system that cannot rename without replacing: look first. Only another process
    // moving a file aside at the same moment could slip in between.
    struct stat taken {};
    if (::lstat(to.constData(), &taken) == 0) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.constData(), to.constData()) == 0;
}

/// The name keepAside gives the number-th copy kept beside `path`: "<path>.bad", then
/// "<path>.bad.1" ...
QString asideName(const QString& path, int number) {
    QString aside = path + QStringLiteral(".bad");
    if (number > 0) aside += QLatin1Char('.') + QString::number(number);
    return aside;
}

/// Gives the regular file at `path` its first free aside name as well, leaving it in place: a
/// second link, or a copy on a file system that has no links. The aside path; none when there
/// is no free name or it cannot be made.
std::optional<QString> linkAside(const QString& path) {
    const QByteArray from = QFile::encodeName(path);
    for (int number = 0; number <= maximumAsideCopies; ++number) {
        const QString aside = asideName(path, number);
        if (::link(from.constData(), QFile::encodeName(aside).constData()) == 0) return aside;
        if (errno == EEXIST) continue;
        if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK) return std::nullopt;
        // No links here: a copy (QFile::copy never replaces a file already there).
        if (entryExists(aside)) continue;
        return QFile::copy(path, aside) ? std::optional(aside) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

BoundedRead readBoundedFile(const QString& path, qint64 maximumBytes) {
    if (isResourcePath(path)) return readResource(path, maximumBytes);
    const QByteArray name = QFile::encodeName(path);
    // Only a regular file is opened: opening a pipe would block the caller until someone writes
    // to it, and opening a device may do something.
    struct stat entry {};
    if (::stat(name.constData(), &entry) != 0) return absentOrFailed(name, errno);
    if (!S_ISREG(entry.st_mode)) return {ReadOutcome::notAFile, {}, {}};
    // Non-blocking and checked again once open, in case a pipe took the file's place meanwhile.
    const int descriptor = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0) return absentOrFailed(name, errno);
    BoundedRead result = readOpenFile(descriptor, maximumBytes);
    ::close(descriptor);
    return result;
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes) {
    // QSaveFile writes to what a link leads to; a link here is refused instead. A pipe or a
    // folder is not a file to replace either.
    const QFileInfo target(path);
    if (target.isSymLink() || (target.exists() && !target.isFile())) return false;
    return saveBeside(path, bytes, [] { return true; });
}

bool writeNewFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // NewOnly refuses an existing entry, a link included, in the same system call that creates.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
    const bool written = writeAllAndSync(file, bytes);
    file.close();
    if (written && file.error() == QFileDevice::NoError) return true;
    file.remove();
    return false;
}

bool entryExists(const QString& path) {
    const QFileInfo entry(path);
    return entry.exists() || entry.isSymLink();
}

std::optional<QString> keepAside(const QString& path) {
    const QByteArray from = QFile::encodeName(path);
    for (int number = 0; number <= maximumAsideCopies; ++number) {
        const QString aside = asideName(path, number);
        if (renameWithoutReplacing(from, QFile::encodeName(aside))) return aside;
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

AsideReplacement replaceKeepingAside(const QString& path, const QByteArray& bytes) {
    const QByteArray name = QFile::encodeName(path);
    struct stat entry {};
    if (::lstat(name.constData(), &entry) != 0) {
        if (errno != ENOENT) return {};
        return {writeFileAtomically(path, bytes), std::nullopt};
    }
    if (!S_ISREG(entry.st_mode)) {
        // Nothing is renamed over a folder, and QSaveFile would write through a link: the entry
        // goes first, and comes back when the new file cannot be written.
        const std::optional<QString> aside = keepAside(path);
        if (!aside) return {};
        if (writeFileAtomically(path, bytes)) return {true, aside};
        renameWithoutReplacing(QFile::encodeName(*aside), name);
        return {};
    }
    std::optional<QString> aside;
    if (saveBeside(path, bytes, [&] { return (aside = linkAside(path)).has_value(); }))
        return {true, aside};
    // The old file is still in place: a second name it got goes again.
    if (aside) ::unlink(QFile::encodeName(*aside).constData());
    return {};
}

} // namespace vemo::fileaccess
