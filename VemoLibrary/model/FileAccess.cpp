#include "VemoLibrary/model/FileAccess.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>

#include <unistd.h>

namespace vemo::fileaccess {

namespace {

constexpr qint64 chunkBytes = 64 * 1024;

/// Writes every byte into an open file and makes sure they reached the disk: each step is
/// checked, since a buffered write only fails when its buffer is flushed.
bool writeAllAndSync(QFileDevice& file, const QByteArray& bytes) {
    return file.write(bytes) == bytes.size() && file.flush() && ::fsync(file.handle()) == 0 &&
           file.error() == QFileDevice::NoError;
}

} // namespace

std::optional<QByteArray> readBoundedFile(const QString& path, qint64 maximumBytes) {
    // Not a folder, device or pipe: a pipe would block the caller until someone writes to it.
    if (!QFileInfo(path).isFile()) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return std::nullopt;
    QByteArray bytes;
    const qint64 limit = maximumBytes + 1;
    while (bytes.size() < limit) {
        const qint64 wanted = std::min(chunkBytes, limit - bytes.size());
        const qsizetype start = bytes.size();
        bytes.resize(start + wanted);
        const qint64 read = file.read(bytes.data() + start, wanted);
        if (read < 0) return std::nullopt;
        bytes.resize(start + read);
        if (read == 0) break;
    }
    if (bytes.size() > maximumBytes) return std::nullopt;
    return bytes;
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes) {
    // QSaveFile writes to what a link leads to; a link here is refused instead. A pipe or a
    // folder is not a file to replace either.
    const QFileInfo target(path);
    if (target.isSymLink() || (target.exists() && !target.isFile())) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // Qt 6.4's commit() flushes what is still buffered itself and, when that flush fails (a full
    // disk), renames the short file over the target all the same and reports success: so the
    // whole content is flushed and checked here, before commit() may rename anything.
    if (!writeAllAndSync(file, bytes)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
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

bool keepAside(const QString& path) {
    // rename() moves the entry itself, whatever it is, and replaces an older ".bad" file.
    return std::rename(QFile::encodeName(path).constData(),
                       QFile::encodeName(path + QStringLiteral(".bad")).constData()) == 0;
}

} // namespace vemo::fileaccess
