#include "app/IniSettingsText.h"

#include <QStringDecoder>
#include <QStringList>

#include <utility>
#include <vector>

namespace vemo {

namespace {

bool isSpace(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\f' || ch == '\v';
}

int hexDigit(char16_t ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

/// One logical line of the file, and where its first "=" outside quotes stands (-1: none).
struct IniLine {
    QByteArrayView text;
    qsizetype equals = -1;
};

/// The file's logical lines, cut as QSettings cuts them: at a line break outside quotes and not
/// escaped; a ";" outside quotes ends the line, and one at the start makes the line a comment.
std::vector<IniLine> iniLines(QByteArrayView data) {
    std::vector<IniLine> lines;
    const qsizetype size = data.size();
    qsizetype position = 0;
    while (position < size) {
        qsizetype start = position;
        while (start < size && isSpace(data[start])) ++start;
        qsizetype i = start;
        qsizetype equals = -1;
        bool inQuotes = false;
        while (i < size) {
            const char ch = data[i++];
            if (ch == '=') {
                if (!inQuotes && equals == -1) equals = i - 1;
            } else if (ch == '\n' || ch == '\r') {
                if (!inQuotes) {
                    --i;
                    break;
                }
            } else if (ch == '\\') {
                if (i < size) {
                    const char escaped = data[i++];
                    if (i < size) {
                        const char next = data[i];
                        if ((escaped == '\n' && next == '\r') || (escaped == '\r' && next == '\n'))
                            ++i;
                    }
                }
            } else if (ch == '"') {
                inQuotes = !inQuotes;
            } else if (ch == ';') {
                if (i == start + 1) {
                    while (i < size && data[i] != '\n' && data[i] != '\r') ++i;
                    while (i < size && isSpace(data[i])) ++i;
                    start = i;
                    equals = -1;
                } else if (!inQuotes) {
                    --i;
                    break;
                }
            }
        }
        position = i;
        if (i > start)
            lines.push_back({data.sliced(start, i - start), equals == -1 ? -1 : equals - start});
    }
    return lines;
}

/// A value as QSettings reads it: the text, or a list when unquoted commas separate items.
struct IniValue {
    QString text;
    bool isList = false;
};

void chopTrailingSpaces(QString& text, qsizetype limit) {
    qsizetype n = text.size() - 1;
    while (n >= limit && (text.at(n) == u' ' || text.at(n) == u'\t')) text.truncate(n--);
}

/// Undoes QSettings' quoting and escapes: quotes group, a backslash escapes (named escapes,
/// "\x" hex and octal code units, a line break), blanks around unquoted parts are dropped.
/// The runs of plain bytes between escapes and quotes go through one UTF-8 decoder per value,
/// as QSettings decodes them: a sequence may continue across an escape, a sequence cut short
/// at the end is dropped, and a U+FEFF is dropped only where it opens the value's first run
/// (the decoder's byte-order mark); anywhere else, after an escape too, it is text.
IniValue unescapedValue(QByteArrayView value) {
    static constexpr std::pair<char, char16_t> namedEscapes[] = {
        {'a', u'\a'}, {'b', u'\b'}, {'f', u'\f'}, {'n', u'\n'},  {'r', u'\r'},  {'t', u'\t'},
        {'v', u'\v'}, {'"', u'"'},  {'?', u'?'},  {'\'', u'\''}, {'\\', u'\\'},
    };
    IniValue result;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const qsizetype size = value.size();
    qsizetype i = 0;
    bool inQuotes = false;
    bool currentIsQuoted = false;
    bool skipSpaces = true;
    // Blanks that an escape or a quote wrote are never chopped as trailing blanks.
    qsizetype chopLimit = 0;
    // An escape cut short by the end of the value ends it without chopping.
    bool endedInEscape = false;
    while (true) {
        if (skipSpaces) {
            while (i < size && (value[i] == ' ' || value[i] == '\t')) ++i;
            skipSpaces = false;
            chopLimit = result.text.size();
        }
        if (i >= size) break;
        const char ch = value[i];
        if (ch == '\\') {
            ++i;
            if (i >= size) {
                endedInEscape = true;
                break;
            }
            const char escaped = value[i++];
            bool named = false;
            for (const auto& [letter, unit] : namedEscapes) {
                if (escaped == letter) {
                    result.text += QChar(unit);
                    named = true;
                    break;
                }
            }
            if (!named) {
                const bool hex = escaped == 'x' && i < size && hexDigit(value[i]) >= 0;
                const bool octal = escaped >= '0' && escaped <= '7';
                if (escaped == 'x' && i >= size) {
                    endedInEscape = true;
                    break;
                }
                if (hex || octal) {
                    char16_t unit = octal ? char16_t(escaped - '0') : char16_t(0);
                    const int radix = octal ? 8 : 16;
                    while (i < size) {
                        const int digit = hexDigit(value[i]);
                        if (digit < 0 || digit >= radix) break;
                        unit = char16_t(unit * radix + digit);
                        ++i;
                    }
                    result.text += QChar(unit);
                    if (i >= size) {
                        endedInEscape = true;
                        break;
                    }
                } else if ((escaped == '\n' || escaped == '\r') && i < size) {
                    const char next = value[i];
                    if ((next == '\n' || next == '\r') && next != escaped) ++i;
                }
                // Any other escaped character is dropped.
            }
            chopLimit = result.text.size();
        } else if (ch == '"') {
            ++i;
            currentIsQuoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) skipSpaces = true;
        } else if (ch == ',' && !inQuotes) {
            // Unquoted commas make a list; the application never stores one.
            result.isList = true;
            if (!currentIsQuoted) chopTrailingSpaces(result.text, chopLimit);
            result.text.clear();
            currentIsQuoted = false;
            ++i;
            skipSpaces = true;
        } else {
            qsizetype j = i + 1;
            while (j < size && value[j] != '\\' && value[j] != '"' && value[j] != ',') ++j;
            result.text += utf8.decode(value.sliced(i, j - i));
            i = j;
        }
    }
    if (!endedInEscape && !currentIsQuoted) chopTrailingSpaces(result.text, chopLimit);
    return result;
}

/// The text a stored value stands for; none for a typed value ("@ByteArray(...)",
/// "@Invalid()" and the like). "@@" stands for a text beginning with "@".
std::optional<QString> textOfStoredString(const QString& stored) {
    if (!stored.startsWith(u'@')) return stored;
    if (stored.endsWith(u')')) {
        if (stored.startsWith(QLatin1String("@String("))) return stored.sliced(8).chopped(1);
        for (const char* typed :
             {"@ByteArray(", "@Variant(", "@DateTime(", "@Rect(", "@Size(", "@Point(", "@Invalid("})
            if (stored.startsWith(QLatin1String(typed))) return std::nullopt;
    }
    if (stored.startsWith(QLatin1String("@@"))) return stored.sliced(1);
    return stored;
}

/// The value as QSettings writes a text: "@" doubled at the start, a text holding NUL as
/// "@String(...)", quotes around a value with ";", "," or "=" or with a blank at either end,
/// backslash escapes for quotes, backslashes and control characters (and for a hex digit
/// right after a "\x" escape, which would otherwise continue it), UTF-8 for the rest. One
/// departure keeps every text readable: a U+FEFF before any character written as UTF-8 is
/// escaped, where QSettings writes it as UTF-8 and then reads it as a byte-order mark.
QByteArray escapedValue(const QString& text) {
    QString value = text;
    if (value.contains(QChar::Null))
        value = QStringLiteral("@String(") + value + u')';
    else if (value.startsWith(u'@'))
        value.prepend(u'@');

    QByteArray result;
    bool needsQuotes = false;
    bool escapeNextIfDigit = false;
    qsizetype plainStart = -1; // a run of characters written as UTF-8
    bool wrotePlain = false;   // whether any character was written as UTF-8 yet
    const auto endPlain = [&](qsizetype at) {
        if (plainStart >= 0)
            result += QStringView(value).sliced(plainStart, at - plainStart).toUtf8();
        plainStart = -1;
    };
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t ch = value.at(i).unicode();
        if (ch == ';' || ch == ',' || ch == '=') needsQuotes = true;
        if (escapeNextIfDigit && hexDigit(ch) >= 0) {
            endPlain(i);
            result += "\\x" + QByteArray::number(ch, 16);
            continue;
        }
        escapeNextIfDigit = false;
        const char* named = nullptr;
        switch (ch) {
        case u'\0':
            named = "\\0";
            escapeNextIfDigit = true;
            break;
        case u'\a':
            named = "\\a";
            break;
        case u'\b':
            named = "\\b";
            break;
        case u'\f':
            named = "\\f";
            break;
        case u'\n':
            named = "\\n";
            break;
        case u'\r':
            named = "\\r";
            break;
        case u'\t':
            named = "\\t";
            break;
        case u'\v':
            named = "\\v";
            break;
        case u'"':
            named = "\\\"";
            break;
        case u'\\':
            named = "\\\\";
            break;
        default:
            break;
        }
        if (named) {
            endPlain(i);
            result += named;
        } else if (ch <= 0x1F || (ch == 0xFEFF && !wrotePlain)) {
            // QSettings' reader takes a U+FEFF that opens the value's first UTF-8 run for a
            // byte-order mark and drops it: written as an escape, it is read back.
            endPlain(i);
            result += "\\x" + QByteArray::number(ch, 16);
            escapeNextIfDigit = true;
        } else if (plainStart < 0) {
            plainStart = i;
            wrotePlain = true;
        }
    }
    endPlain(value.size());
    if (needsQuotes || (!result.isEmpty() && (result.front() == ' ' || result.back() == ' '))) {
        result.prepend('"');
        result.append('"');
    }
    return result;
}

} // namespace

std::optional<QString> IniSettingsText::text(const QByteArray& file, const QString& key) {
    const QByteArray wantedKey = key.toUtf8();
    bool inGeneral = true; // keys before any section belong to it
    std::optional<IniValue> found;
    // A byte-order mark can stand only at the very start of the file.
    QByteArrayView data(file);
    if (data.startsWith("\xEF\xBB\xBF")) data = data.sliced(3);
    for (const IniLine& line : iniLines(data)) {
        if (line.text.front() == '[') {
            const qsizetype end = line.text.indexOf(']');
            const QByteArrayView name =
                (end < 0 ? line.text.sliced(1) : line.text.sliced(1, end - 1)).trimmed();
            inGeneral = name.compare("general", Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inGeneral || line.equals < 0) continue;
        if (line.text.first(line.equals).trimmed() != QByteArrayView(wantedKey)) continue;
        found = unescapedValue(line.text.sliced(line.equals + 1));
    }
    if (!found || found->isList) return std::nullopt;
    return textOfStoredString(found->text);
}

QByteArray IniSettingsText::file(const QString& key, const QString& text) {
    return QByteArrayLiteral("[General]\n") + key.toUtf8() + '=' + escapedValue(text) + '\n';
}

} // namespace vemo
