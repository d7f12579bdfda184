#pragma once

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <string>

namespace vemo {

/// One item of a debug line: text shows in its quoted debug form ("Couldn't restart engine"),
/// numbers and error descriptions as they are.
class DebugItem {
public:
    DebugItem(const char* text) : DebugItem(QString::fromUtf8(text)) {}
    DebugItem(const QString& text) : text(quoted(text)) {}
    DebugItem(const std::string& text) : DebugItem(QString::fromStdString(text)) {}
    DebugItem(int64_t number) : text(QString::number(number)) {}

    /// Shown without quotes: an error's description, a number in some other base.
    static DebugItem plain(const QString& text);

    /// The text between double quotes, with quote, backslash and control characters escaped.
    static QString quoted(const QString& text);

    QString text;

private:
    struct Plain {};
    DebugItem(Plain, const QString& plainText) : text(plainText) {}
};

/// The application's debug output: the items separated by one blank and ended by a line feed, on
/// standard output, flushed at once. Nothing is shown to the user or written to a file.
void debugLine(std::initializer_list<DebugItem> items);

/// The text debugLine writes, without the line feed.
QString debugLineText(std::initializer_list<DebugItem> items);

} // namespace vemo
