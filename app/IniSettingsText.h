#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace vemo {

/// The INI text in which QSettings keeps an application's own settings, as far as the
/// application's saved state needs it: one text under one key of the [General] section. The
/// file is read whole through the bounded reader and written atomically, so neither a huge file
/// nor a pipe at its path can hold up the start, and a failed write keeps the old file; the text
/// stays what QSettings reads and writes, so states saved before keep loading.
struct IniSettingsText {
    /// The text stored under the key in [General] (or before any section); none when the key is
    /// missing or its value is no single text (a list, or a typed value such as
    /// "@ByteArray(...)"). The last of repeated keys counts, as for QSettings.
    static std::optional<QString> text(const QByteArray& file, const QString& key);
    /// A file holding the text under the key, quoted and escaped as QSettings writes it, so
    /// that QSettings and `text` read the text back; a U+FEFF before any character written as
    /// UTF-8 is escaped, since both take it there for a byte-order mark. The key is written as
    /// it is: it must be a plain key (letters, digits, ".", "_").
    static QByteArray file(const QString& key, const QString& text);
};

} // namespace vemo
