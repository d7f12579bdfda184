// The application's debug output.

#include "app/DebugLine.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

TEST(DebugLineTest, TextIsQuotedAndEscapedLikeADebugPrint) {
    struct Case {
        QString text;
        QString quoted;
    };
    const Case cases[] = {
        {"Instrument hasn't been created", "\"Instrument hasn't been created\""},
        {"", "\"\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"back\\slash", "\"back\\\\slash\""},
        {"line\nfeed\ttab\rreturn", "\"line\\nfeed\\ttab\\rreturn\""},
        {QString(QChar(0)) + QChar(0x1B) + QChar(0x7F), "\"\\0\\u{1b}\\u{7f}\""},
        {QString::fromUtf8("Résumé ♯"), QString::fromUtf8("\"Résumé ♯\"")},
    };
    // Streaming the input into the failure message lets a failing case name itself.
    for (const Case& c : cases)
        EXPECT_EQ(DebugItem::quoted(c.text), c.quoted) << c.text.toStdString();
}

TEST(DebugLineTest, ItemsAreSeparatedByOneBlankAndTheLineGoesToStandardOutput) {
    // A string item is quoted, DebugItem::plain is written as it is, and items are joined by
    // single blanks.
    EXPECT_EQ(debugLineText({"Couldn't restart engine", DebugItem::plain("jack: no device")}),
              "\"Couldn't restart engine\" jack: no device");
    // An empty plain item still takes its place, so the line starts with the separator; an integer
    // prints as bare digits.
    EXPECT_EQ(debugLineText({DebugItem::plain(""), "a", int64_t(42)}), " \"a\" 42");
    ::testing::internal::CaptureStdout();
    // Each debugLine call writes one newline-terminated line to standard output.
    debugLine({"There was no fullState document saved."});
    debugLine({"midiOutputEventBlock", DebugItem::plain("903C64")});
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "\"There was no fullState document saved.\"\n\"midiOutputEventBlock\" 903C64\n");
}

} // namespace
} // namespace vemo
