/*
 * Builds one debug line from items and prints it. Each item keeps its final text: quoted and
 * escaped unless made plain, or a number in decimal. debugLineText joins the texts with single
 * blanks, and debugLine adds the line feed, writes the UTF-8 bytes to standard output and flushes.
 */
#include "app/DebugLine.h"

#include <cstdio>

namespace vemo {

DebugItem DebugItem::plain(const QString& text) {
    return DebugItem(Plain{}, text);
}

QString DebugItem::quoted(const QString& text) {
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"':
            out += QStringLiteral("\\\"");
            break;
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        case 0:
            out += QStringLiteral("\\0");
            break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                out += QStringLiteral("\\u{%1}").arg(c.unicode(), 0, 16);
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

QString debugLineText(std::initializer_list<DebugItem> items) {
    QString line;
    bool first = true;
    for (const DebugItem& item : items) {
        if (!first) line += QLatin1Char(' ');
        line += item.text;
        first = false;
    }
    return line;
}

void debugLine(std::initializer_list<DebugItem> items) {
    // The whole line goes out in one fwrite and is then flushed, so it shows at once even when
    // stdout is buffered.
    const QByteArray line = (debugLineText(items) + QLatin1Char('\n')).toUtf8();
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stdout);
    std::fflush(stdout);
}

} // namespace vemo
