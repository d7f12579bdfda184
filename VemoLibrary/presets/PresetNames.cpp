/*
 * Validates preset and group names, joins them to folder paths, orders them and lists folders;
 * listFolder uses leadsInside to drop links resolving outside the root and nameLess for its order.
 */
#include "VemoLibrary/presets/PresetNames.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace vemo::presetnames {

namespace {
/// The longest file name the file systems we run on accept.
constexpr qsizetype maximumNameBytes = 255;
} // namespace

bool isValidName(const QString& name) {
    // The leading-dot test also rules out "." and ".."; the byte limit counts UTF-8, so 85
    // three-byte characters (255 bytes) pass and 86 do not.
    return !name.isEmpty() && !name.startsWith(QLatin1Char('.')) &&
           !name.contains(QLatin1Char('/')) && !name.contains(QChar(u'\0')) &&
           name.toUtf8().size() <= maximumNameBytes;
}

std::optional<QString> childPath(const QString& folder, const QString& name) {
    if (!isValidName(name)) return std::nullopt;
    return folder + QLatin1Char('/') + name;
}

bool nameLess(const QString& a, const QString& b) {
    // UTF-16 code units would put U+E000...U+FFFF after the characters beyond U+FFFF.
    const QList<uint> left = a.normalized(QString::NormalizationForm_C).toUcs4();
    const QList<uint> right = b.normalized(QString::NormalizationForm_C).toUcs4();
    return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end());
}

bool leadsInside(const QString& path, const QString& root) {
    // canonicalFilePath is empty for a path that does not exist, so a dangling link or a missing
    // root gives false.
    const QString target = QFileInfo(path).canonicalFilePath();
    const QString inside = QFileInfo(root).canonicalFilePath();
    if (target.isEmpty() || inside.isEmpty()) return false;
    // The appended "/" stops root "/a/p" from claiming "/a/pq", which only shares its leading
    // characters.
    return target == inside || target.startsWith(inside + QLatin1Char('/'));
}

std::optional<QFileInfoList> listFolder(const QString& folder, const QString& root) {
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isReadable()) return std::nullopt;
    QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::NoSort);
    entries.removeIf([&](const QFileInfo& entry) {
        return entry.isSymLink() && !leadsInside(entry.filePath(), root);
    });
    // QDir::NoSort leaves all ordering to nameLess here.
    std::sort(entries.begin(), entries.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return nameLess(a.fileName(), b.fileName());
    });
    return entries;
}

std::filesystem::path fileSystemPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

} // namespace vemo::presetnames
