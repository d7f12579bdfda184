#include "VemoLibrary/presets/PresetFiles.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace vemo::presetfiles {

namespace {
constexpr qint64 chunkBytes = 64 * 1024;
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

bool writeNewFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // NewOnly refuses an existing entry, a link included, in the same system call that creates.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (written && file.error() == QFileDevice::NoError) return true;
    file.remove();
    return false;
}

} // namespace vemo::presetfiles
