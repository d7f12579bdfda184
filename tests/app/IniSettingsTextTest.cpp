// The application's saved state file stays what QSettings reads and writes: every text
// written is read back by QSettings unchanged (byte for byte what QSettings itself writes,
// wherever QSettings reads its own bytes back), and every file QSettings wrote or a person
// edited reads as QSettings reads it.

#include "app/IniSettingsText.h"
#include "tests/model/QtPrinters.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vemo {
namespace {

const QString key = QStringLiteral("fullStateForDocument");

class IniSettingsTextTest : public ::testing::Test {
protected:
    /// A new file for every use: QSettings caches what it read per file name.
    QString freshFile() { return directory.filePath(QStringLiteral("%1.conf").arg(files++)); }

    QByteArray writtenByQSettings(const QVariant& value) {
        const QString path = freshFile();
        {
            QSettings settings(path, QSettings::IniFormat);
            settings.setValue(key, value);
        }
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    /// What QSettings reads from the bytes: a text, or none for anything else.
    std::optional<QString> readByQSettings(const QByteArray& bytes) {
        const QString path = freshFile();
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
        file.close();
        const QVariant value = QSettings(path, QSettings::IniFormat).value(key);
        if (value.typeId() != QMetaType::QString) return std::nullopt;
        return value.toString();
    }

    QTemporaryDir directory;
    int files = 0;
};

const QString awkwardTexts[] = {
    QString(),
    QStringLiteral("{}"),
    QStringLiteral(R"({"version":13,"presetName":"Pad, \"warm\"; = \\ end"})"),
    QStringLiteral(" leading and trailing blanks "),
    QStringLiteral("@starts with an at"),
    QStringLiteral("@@two"),
    QStringLiteral("@ByteArray(not one)"),
    QString::fromUtf8("Grüße \xF0\x9F\x8E\xB9 日本 \x7F"),
    QString::fromUtf8("nul\0"
                      "1a",
                      6),
    QStringLiteral("tab\tline\nreturn\r bell\a \x01"
                   "1 \x1f"
                   "F end"),
    QStringLiteral("a,b"),
    QStringLiteral("semi;colon"),
    QStringLiteral("back\\"),
};

TEST_F(IniSettingsTextTest, WritesEveryTextAsQSettingsDoesAndReadsItBack) {
    for (const QString& text : awkwardTexts) {
        const QByteArray file = IniSettingsText::file(key, text);
        EXPECT_EQ(file, writtenByQSettings(text)) << text.toStdString();
        EXPECT_EQ(readByQSettings(file), text) << text.toStdString();
        EXPECT_EQ(IniSettingsText::text(file, key), text) << text.toStdString();
    }
}

TEST_F(IniSettingsTextTest, RandomTextsRoundTripThroughQSettings) {
    // Characters that quoting and escaping have to get right, and some that they leave alone.
    const QString alphabet =
        QString::fromUtf8(" \t\n\r\x01\x1f\x7f\"\\,;=@()[]{}:x0aF9 é\xE2\x82\xAC");
    QRandomGenerator random(55);
    for (int round = 0; round < 300; ++round) {
        QString text;
        const int length = random.bounded(12);
        for (int i = 0; i < length; ++i) text += alphabet.at(random.bounded(alphabet.size()));
        if (random.bounded(4) == 0) text += QString::fromUtf8("\xF0\x9F\x8E\xB9");
        const QByteArray written = IniSettingsText::file(key, text);
        ASSERT_EQ(written, writtenByQSettings(text)) << text.toStdString();
        ASSERT_EQ(IniSettingsText::text(written, key), text) << text.toStdString();
    }
}

/// A random text of the pieces, each piece as likely as the next.
QString randomText(QRandomGenerator& random, const QStringList& pieces, int maximumLength) {
    QString text;
    const int length = random.bounded(maximumLength + 1);
    for (int i = 0; i < length; ++i) text += pieces.at(random.bounded(pieces.size()));
    return text;
}

TEST_F(IniSettingsTextTest, RandomTextsReadTheSameInQSettingsAndHereEitherWayRound) {
    // What quoting, escaping and decoding have to get right: U+FEFF (a byte-order mark only
    // where it opens a value's first UTF-8 run), escapes and quotes, separators, blanks,
    // control characters, non-ASCII text, hex digits that could continue a "\x" escape.
    // U+FEFF stands three times, to come up often.
    const QString mark(QChar(0xFEFF));
    QStringList pieces{mark, mark, mark, QString(QChar(0)), QString::fromUtf8("\xF0\x9F\x8E\xB9")};
    for (const QChar ch : QStringLiteral("\\\",;= \t\n\r\x01\x1f\x7f@x0aFé€")) pieces.append(ch);
    QRandomGenerator random(63);
    for (int round = 0; round < 400; ++round) {
        const QString text = randomText(random, pieces, 10);
        const std::string shown = text.toUtf8().toHex(' ').toStdString();
        // Written by QSettings: read here as QSettings reads it.
        const QByteArray theirs = writtenByQSettings(text);
        const std::optional<QString> theirsRead = readByQSettings(theirs);
        ASSERT_EQ(IniSettingsText::text(theirs, key), theirsRead) << shown;
        // Written here: both read the text back, from the bytes QSettings writes whenever
        // QSettings itself reads those back.
        const QByteArray ours = IniSettingsText::file(key, text);
        ASSERT_EQ(readByQSettings(ours), text) << shown;
        ASSERT_EQ(IniSettingsText::text(ours, key), text) << shown;
        if (theirsRead == text) {
            ASSERT_EQ(ours, theirs) << shown;
        }
    }
}

TEST_F(IniSettingsTextTest, RandomFilesReadAsQSettingsReadsThem) {
    // Byte pieces of values a person may have edited: UTF-8 cut by escapes and quotes, stray
    // continuation bytes, byte-order marks, escapes cut short, line breaks and comments.
    const QByteArray pieces[] = {
        "\xEF\xBB\xBF", "\xEF\xBB", "\xBF", "\xC3", "\xA9", "\xC3\xA9", "\\",  "\\n", "\\x4",
        "\\x",          "\\1",      "\\\n", "\"",   ",",    ";",        "=",   " ",   "\t",
        "\n",           "\r",       "a",    "0",    "@",    "@@",       "\\q",
    };
    QRandomGenerator random(9);
    for (int round = 0; round < 400; ++round) {
        QByteArray file = random.bounded(4) == 0 ? "\xEF\xBB\xBF" : "";
        file += "[General]\nfullStateForDocument=";
        const int length = random.bounded(12);
        for (int i = 0; i < length; ++i) file += pieces[random.bounded(int(std::size(pieces)))];
        file += '\n';
        ASSERT_EQ(IniSettingsText::text(file, key), readByQSettings(file))
            << file.toHex(' ').toStdString();
    }
}

TEST_F(IniSettingsTextTest, ReadsWhatQSettingsReadsFromAnyFile) {
    const QByteArray files[] = {
        "",
        "[General]\nfullStateForDocument=plain\n",
        "fullStateForDocument=before any section\n[Other]\nfullStateForDocument=not this\n",
        "[Other]\nfullStateForDocument=not in General\n",
        "[general]\n  fullStateForDocument  =  spaced out  \n",
        "[General]\nfullStateForDocument=1\nfullStateForDocument=2\n",
        "[General]\nfullStateForDocument=a ; a comment\n",
        "[General]\n; fullStateForDocument=commented out\n",
        "[General]\nfullStateForDocument=\"a\" b \"c\"  \n",
        "[General]\nfullStateForDocument=\\x41\\102\\q\\x\n",
        "[General]\nfullStateForDocument=\\x41",
        "[General]\nfullStateForDocument=ends in \\",
        "[General]\nfullStateForDocument=a\\\nb\n",
        "[General]\nfullStateForDocument=\"spans\nlines\"\n",
        "[General]\r\nfullStateForDocument=crlf\r\n",
        "[General]\nfullStateForDocument=a, b\n",
        "[General]\nfullStateForDocument=\"a, b\"\n",
        "[General]\nfullStateForDocument=@String(text)\n",
        "[General]\nfullStateForDocument=@ByteArray(bytes)\n",
        "[General]\nfullStateForDocument=@Invalid()\n",
        "[General]\nfullStateForDocument=@Variant(\\0\\0\\0\\x7f)\n",
        "[General]\nfullStateForDocument=@@at\n",
        "[General]\nfullStateForDocument=@plain at\n",
        "[General]\nfullStateForDocument\n",
        "[General]\nfullStateForDocument=\n",
        "[General\nfullStateForDocument=unclosed section\n",
        "\xEF\xBB\xBF[General]\nfullStateForDocument=after a byte order mark\n",
        "\xEF\xBB\xBF"
        "fullStateForDocument=the key right after a byte order mark\n",
        "\xEF\xBB\xBF\xEF\xBB\xBF"
        "fullStateForDocument=only one mark is one\n",
        "[General]\nfullStateForDocument=\xEF\xBB\xBF"
        "a mark opening the value\n",
        "[General]\nfullStateForDocument=\\n\xEF\xBB\xBF"
        "after an escape, before any text\n",
        "[General]\nfullStateForDocument=text\\n\xEF\xBB\xBF"
        "after an escape, after text\n",
        "[General]\nfullStateForDocument=\xC3\\n\xA9 one character cut by an escape\n",
    };
    for (const QByteArray& file : files)
        EXPECT_EQ(IniSettingsText::text(file, key), readByQSettings(file)) << file.toStdString();
}

} // namespace
} // namespace vemo
