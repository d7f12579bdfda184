#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace vemo::test {

/// Points the temporary folder (TMPDIR: where exports go) inside a folder of the test's own, so
/// that tests running side by side never share a copy.
class TemporaryFolderOverride {
public:
    explicit TemporaryFolderOverride(const QString& folder)
        : previous(qgetenv("TMPDIR")), hadPrevious(qEnvironmentVariableIsSet("TMPDIR")) {
        QDir().mkpath(folder);
        qputenv("TMPDIR", QFile::encodeName(folder));
    }
    ~TemporaryFolderOverride() {
        if (hadPrevious)
            qputenv("TMPDIR", previous);
        else
            qunsetenv("TMPDIR");
    }
    TemporaryFolderOverride(const TemporaryFolderOverride&) = delete;
    TemporaryFolderOverride& operator=(const TemporaryFolderOverride&) = delete;

private:
    QByteArray previous;
    bool hadPrevious;
};

} // namespace vemo::test
