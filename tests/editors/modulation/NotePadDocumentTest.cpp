// The Note Pad's rendering of texts from other people's presets: Markdown formats, raw HTML
// stays text, images are left out and never loaded, and only web and mail links may open.

#include "VemoLibrary/editors/modulation/NotePadDocument.h"
#include "VemoLibrary/theme/InterfaceFonts.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace vemo {
namespace {

/// A document that records every resource it is asked to load.
class RecordingDocument : public QTextDocument {
public:
    QList<QUrl> requested;

protected:
    QVariant loadResource(int type, const QUrl& name) override {
        requested.push_back(name);
        return QTextDocument::loadResource(type, name);
    }
};

/// The format of the first character of `word` in the document.
QTextCharFormat formatOf(QTextDocument& document, const QString& word) {
    const QTextCursor found = document.find(word);
    EXPECT_FALSE(found.isNull()) << word.toStdString();
    QTextCursor at(&document);
    at.setPosition(found.selectionStart() + 1);
    return at.charFormat();
}

bool hasImage(QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) return true;
    return false;
}

TEST(NotePadDocument, RendersInlineMarkdown) {
    RecordingDocument document;
    const QColor linkColor(10, 120, 200);
    NotePadDocument::render(
        document, "Plain **bold** *italic* ~~gone~~ `code` [site](https://example.org)", linkColor);
    EXPECT_EQ(document.toPlainText(), "Plain bold italic gone code site");
    EXPECT_EQ(formatOf(document, "Plain").fontWeight(), QFont::Normal);
    EXPECT_GE(formatOf(document, "bold").fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatOf(document, "italic").fontItalic());
    // Marked, and drawn by the view: the font's own strike-out would sit at the underline.
    EXPECT_FALSE(formatOf(document, "gone").fontStrikeOut());
    EXPECT_TRUE(formatOf(document, "gone").boolProperty(NotePadDocument::struckProperty));
    EXPECT_FALSE(formatOf(document, "Plain").boolProperty(NotePadDocument::struckProperty));
    EXPECT_TRUE(formatOf(document, "code").fontFixedPitch());
    const QTextCharFormat link = formatOf(document, "site");
    EXPECT_TRUE(link.isAnchor());
    EXPECT_EQ(link.anchorHref(), "https://example.org");
    EXPECT_EQ(link.foreground().color(), linkColor);

    // A new text replaces the old one; an empty text leaves nothing.
    NotePadDocument::render(document, "", linkColor);
    EXPECT_TRUE(document.isEmpty());
}

// The lines through struck-through text run through the middle of its letters, above the
// baseline and below the line's top, across exactly the struck words, on every line they wrap to.
TEST(NotePadDocument, StrikesThroughTheMiddleOfTheStruckWords) {
    QTextDocument document;
    QFont font;
    font.setPixelSize(17);
    document.setDefaultFont(font);
    NotePadDocument::render(document, "kept ~~gone away~~ kept", Qt::blue);
    document.setTextWidth(1000);
    QList<QRectF> lines = NotePadDocument::strikeOutLines(document);
    ASSERT_EQ(lines.size(), 1);
    const QTextBlock block = document.begin();
    const QTextLine line = block.layout()->lineAt(0);
    const QFontMetricsF metrics(font);
    // Lines of a block count from the block's place in the document (inside its margin).
    const QPointF origin = document.documentLayout()->blockBoundingRect(block).topLeft();
    const double baseline = origin.y() + line.y() + line.ascent();
    const QRectF struck = lines.front();
    EXPECT_LT(struck.bottom(), baseline) << "above the baseline, where an underline goes";
    EXPECT_GT(struck.top(), baseline - metrics.xHeight()) << "within the small letters";
    const int start = document.toPlainText().indexOf("gone");
    EXPECT_NEAR(struck.left(), origin.x() + line.cursorToX(start), 1e-9);
    EXPECT_NEAR(struck.right(), origin.x() + line.cursorToX(start + int(qstrlen("gone away"))),
                1e-9);
    EXPECT_GT(struck.height(), 0.0);

    // Wrapped over two lines: a stretch on each.
    document.setTextWidth(metrics.horizontalAdvance("kept gone") + 1);
    lines = NotePadDocument::strikeOutLines(document);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_LT(lines[0].top(), lines[1].top());

    NotePadDocument::render(document, "nothing struck", Qt::blue);
    EXPECT_TRUE(NotePadDocument::strikeOutLines(document).isEmpty());
}

// Code, in a line and in a block, is set in the interface's fixed-width family at the text's
// own size: the document's default font, which the view sizes by the zoom. The Markdown reader
// alone gives it the system's fixed-width font at a fixed size, which no zoom changes.
TEST(NotePadDocument, CodeTakesTheTextsSizeInTheFixedWidthFamilyAtEveryZoom) {
    for (const int pixels : {12, 17, 21, 25}) {
        QTextDocument document;
        QFont body(InterfaceFonts::family);
        body.setPixelSize(pixels);
        document.setDefaultFont(body);
        NotePadDocument::render(document, "Turn `cutoff` up\n\n```\nblock code\n```\n", Qt::blue);
        for (const char* word : {"cutoff", "block"}) {
            const QFont shown = formatOf(document, word).font().resolve(document.defaultFont());
            EXPECT_EQ(shown.pixelSize(), pixels) << word;
            EXPECT_EQ(shown.families().value(0), InterfaceFonts::monospacedFamily) << word;
            EXPECT_TRUE(shown.fixedPitch()) << word;
        }
        const QFont plain = formatOf(document, "Turn").font().resolve(document.defaultFont());
        EXPECT_EQ(plain.pixelSize(), pixels);
        EXPECT_EQ(plain.family(), InterfaceFonts::family);
    }
}

TEST(NotePadDocument, ShowsRawHtmlAsTextAndLoadsNoImage) {
    const char* texts[] = {
        "<b>raw</b> <img src=\"https://example.org/track.png\">",
        "![pixel](https://example.org/track.png) after",
        "![secret](file:///etc/passwd) after",
        "![icon](qrc:/qt/qml/Vemo/Theme/icons/gear.svg) after",
        "<div><script>alert(1)</script></div>",
    };
    for (const char* text : texts) {
        RecordingDocument document;
        NotePadDocument::render(document, QString::fromUtf8(text), Qt::blue);
        document.setTextWidth(300); // lay it out, as a view would
        document.size();
        EXPECT_FALSE(hasImage(document)) << text;
        EXPECT_TRUE(document.requested.isEmpty()) << text;
    }
    RecordingDocument document;
    NotePadDocument::render(document, "<b>raw</b>", Qt::blue);
    EXPECT_EQ(document.toPlainText(), "<b>raw</b>");
    EXPECT_EQ(formatOf(document, "raw").fontWeight(), QFont::Normal);
}

TEST(NotePadDocument, OpensOnlyWebAndMailLinks) {
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/preset", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"mailto:someone@example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"qrc:/qt/qml/Vemo/Theme/Theme.qml", false},
        {"ftp://example.org", false},
        {"vemo-preset:open", false},
        {"", false},
        {"relative/path", false},
    };
    NotePadDocument notes;
    for (const auto& [link, openable] : cases) {
        EXPECT_EQ(NotePadDocument::isOpenable(QUrl(QString::fromUtf8(link))), openable) << link;
        // Outside a QML engine there is no opener: nothing is ever handed on.
        EXPECT_FALSE(notes.openLink(QString::fromUtf8(link))) << link;
    }
}

} // namespace
} // namespace vemo
