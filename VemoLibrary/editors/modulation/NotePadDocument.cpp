/*
 * Renders Markdown into a QML text item's document without loading anything, and tracks where the
 * lines through struck-through text go. A change of document, text or link colour calls rebuild.
 * rebuild renders into the shown document, reconnects to its layout and signals new strike-out
 * lines. strikeOutLines later turns the marks render leaves into rectangles from the laid-out
 * lines. Links open only for http, https and mailto.
 */
#include "VemoLibrary/editors/modulation/NotePadDocument.h"

#include "VemoLibrary/theme/InterfaceFonts.h"
#include "VemoLibrary/theme/UrlOpener.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QQmlEngine>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vemo {

namespace {

/// A document that never loads a resource: an image named by a text stays unloaded, whether
/// it is a file, a Qt resource or an address on the network.
class InertTextDocument : public QTextDocument {
public:
    using QTextDocument::QTextDocument;

protected:
    // Returning an empty QVariant for every resource type and URL gives the document nothing to
    // load.
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

/// Positions and lengths of the fragments whose format passes `test`.
template <class Test>
std::vector<std::pair<int, int>> fragments(QTextDocument& document, Test test) {
    // Gathers all matches first, so callers edit the document only after the walk over its blocks
    // has finished.
    std::vector<std::pair<int, int>> found;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (const QTextFragment fragment = it.fragment();
                fragment.isValid() && test(fragment.charFormat()))
                found.emplace_back(fragment.position(), fragment.length());
    return found;
}

} // namespace

void NotePadDocument::setDocument(QQuickTextDocument* document) {
    if (target == document) return;
    target = document;
    Q_EMIT documentChanged();
    rebuild();
}

QList<QRectF> NotePadDocument::strikeOutLines() const {
    QTextDocument* shown = target ? target->textDocument() : nullptr;
    return shown != nullptr ? strikeOutLines(*shown) : QList<QRectF>();
}

void NotePadDocument::setMarkdown(const QString& markdown) {
    if (text == markdown) return;
    text = markdown;
    Q_EMIT markdownChanged();
    rebuild();
}

void NotePadDocument::setLinkColor(const QColor& color) {
    if (link == color) return;
    link = color;
    Q_EMIT linkColorChanged();
    rebuild();
}

void NotePadDocument::render(QTextDocument& document, const QString& markdown,
                             const QColor& linkColor) {
    // Read apart from the shown document, whose layout would try to load images at once.
    InertTextDocument reading;
    // The GitHub dialect includes strike-through, and NoHTML keeps raw HTML as plain text.
    reading.setMarkdown(markdown,
                        QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectGitHub |
                                                        QTextDocument::MarkdownNoHTML));
    QTextCursor cursor(&reading);
    // Back to front, so that earlier positions stay valid.
    const auto images =
        fragments(reading, [](const QTextCharFormat& f) { return f.isImageFormat(); });
    for (auto it = images.rbegin(); it != images.rend(); ++it) {
        cursor.setPosition(it->first);
        cursor.setPosition(it->first + it->second, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    // Merging sets only the foreground colour, so the link's anchor and its other formats are
    // kept.
    QTextCharFormat linkFormat;
    linkFormat.setForeground(linkColor);
    for (const auto& [position, length] :
         fragments(reading, [](const QTextCharFormat& f) { return f.isAnchor(); })) {
        cursor.setPosition(position);
        cursor.setPosition(position + length, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(linkFormat);
    }
    // The importer gives code the system's fixed-width font whole, its size included: code
    // would keep that size at every zoom. It takes the text's size (the document's default
    // font, which follows the zoom) in the interface's fixed-width family instead.
    for (const auto& [position, length] : fragments(reading, [](const QTextCharFormat& f) {
             // Any fragment with a fixed pitch or an explicit font size is treated as code here.
             return f.fontFixedPitch() || f.hasProperty(QTextFormat::FontPointSize) ||
                    f.hasProperty(QTextFormat::FontPixelSize);
         })) {
        cursor.setPosition(position);
        // A cursor reports the format of the character before it, so it is placed one character in
        // to read this run's own format.
        cursor.setPosition(position + 1);
        QTextCharFormat codeFormat = cursor.charFormat();
        codeFormat.clearProperty(QTextFormat::FontPointSize);
        codeFormat.clearProperty(QTextFormat::FontPixelSize);
        codeFormat.setFontFamilies(QStringList{InterfaceFonts::monospacedFamily});
        codeFormat.setFontFixedPitch(true);
        codeFormat.setFontStyleHint(QFont::Monospace);
        cursor.setPosition(position);
        cursor.setPosition(position + length, QTextCursor::KeepAnchor);
        // setCharFormat replaces the whole format over the run, which is why the new format was
        // built from the run's own format.
        cursor.setCharFormat(codeFormat);
    }
    QTextCharFormat struckFormat;
    // The font's strike-out is turned off and the custom property is set instead, so Qt draws no
    // line and strikeOutLines can find the run.
    struckFormat.setFontStrikeOut(false);
    struckFormat.setProperty(struckProperty, true);
    for (const auto& [position, length] :
         fragments(reading, [](const QTextCharFormat& f) { return f.fontStrikeOut(); })) {
        cursor.setPosition(position);
        cursor.setPosition(position + length, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(struckFormat);
    }

    document.clear();
    if (reading.isEmpty()) return;
    // The copy is inserted as a fragment, which keeps the edited formats; the shown document never
    // parses the Markdown itself.
    QTextCursor(&document).insertFragment(QTextDocumentFragment(&reading));
}

QList<QRectF> NotePadDocument::strikeOutLines(QTextDocument& document) {
    QList<QRectF> lines;
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* blockLayout = block.layout();
        if (blockLayout == nullptr) continue;
        // Line positions are relative to their block, so every rectangle is offset by the block's
        // top-left corner in the document.
        const QPointF origin = layout->blockBoundingRect(block).topLeft();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (!fragment.isValid() || !format.boolProperty(struckProperty)) continue;
            const QFontMetricsF metrics(format.font());
            const double thickness = metrics.lineWidth();
            // Fragment positions count from the start of the document, while line positions count
            // from the start of the block; subtracting the block's start puts both on one scale.
            const int from = fragment.position() - block.position();
            const int to = from + fragment.length();
            for (int i = 0; i < blockLayout->lineCount(); ++i) {
                const QTextLine line = blockLayout->lineAt(i);
                const int start = std::max(from, line.textStart());
                const int end = std::min(to, line.textStart() + line.textLength());
                if (start >= end) continue;
                const double left = line.cursorToX(start);
                const double right = line.cursorToX(end);
                // The strike-out position is measured upward from the baseline, so it is
                // subtracted from the baseline's y, which is the line's top plus its ascent.
                const double middle = line.y() + line.ascent() - metrics.strikeOutPos();
                // min and abs keep the width positive when right-to-left text puts the end to the
                // left of the start.
                lines.append(QRectF(origin.x() + std::min(left, right),
                                    origin.y() + middle - thickness / 2.0, std::abs(right - left),
                                    thickness));
            }
        }
    }
    return lines;
}

bool NotePadDocument::isOpenable(const QUrl& url) {
    if (!url.isValid()) return false;
    // Lowercasing lets a scheme such as HTTPS match. Any other scheme is refused, including an
    // empty one from a relative URL.
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
           scheme == QLatin1String("mailto");
}

bool NotePadDocument::openLink(const QString& link) {
    // Strict mode makes malformed text give an invalid URL rather than a corrected one.
    const QUrl url(link, QUrl::StrictMode);
    if (!isOpenable(url)) return false;
    // When no opener is found for the engine, nothing opens and false is returned.
    UrlOpener* opener = UrlOpener::of(qmlEngine(this));
    return opener != nullptr && opener->openUrl(url);
}

bool NotePadDocument::openLinkAt(double x, double y) {
    QTextDocument* shown = target ? target->textDocument() : nullptr;
    if (shown == nullptr) return false;
    const QString href = shown->documentLayout()->anchorAt(QPointF(x, y));
    return !href.isEmpty() && openLink(href);
}

void NotePadDocument::rebuild() {
    // Rendering needs a document. The layout link and the signal follow in either case, so the
    // view drops stale lines when the document goes away.
    if (target && target->textDocument()) render(*target->textDocument(), text, link);
    followLayout();
    Q_EMIT strikeOutLinesChanged();
}

void NotePadDocument::followLayout() {
    // The old layout's connection is always dropped first, so a replaced document stops
    // signalling.
    QObject::disconnect(layoutConnection);
    QTextDocument* shown = target ? target->textDocument() : nullptr;
    if (shown == nullptr) return;
    // The text item lays the document out again for every new width: the lines move with it.
    layoutConnection =
        connect(shown->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
                &NotePadDocument::strikeOutLinesChanged);
}

} // namespace vemo
