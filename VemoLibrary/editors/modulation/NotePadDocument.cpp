#include "VemoLibrary/editors/modulation/NotePadDocument.h"

#include "VemoLibrary/theme/UrlOpener.h"

#include <QAbstractTextDocumentLayout>
#include <QQmlEngine>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <vector>

namespace vemo {

namespace {

/// A document that never loads a resource: an image named by a text stays unloaded, whether
/// it is a file, a Qt resource or an address on the network.
class InertTextDocument : public QTextDocument {
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

/// Positions and lengths of the fragments whose format passes `test`.
template <class Test>
std::vector<std::pair<int, int>> fragments(QTextDocument& document, Test test) {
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
    QTextCharFormat linkFormat;
    linkFormat.setForeground(linkColor);
    for (const auto& [position, length] :
         fragments(reading, [](const QTextCharFormat& f) { return f.isAnchor(); })) {
        cursor.setPosition(position);
        cursor.setPosition(position + length, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(linkFormat);
    }

    document.clear();
    if (reading.isEmpty()) return;
    QTextCursor(&document).insertFragment(QTextDocumentFragment(&reading));
}

bool NotePadDocument::isOpenable(const QUrl& url) {
    if (!url.isValid()) return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
           scheme == QLatin1String("mailto");
}

bool NotePadDocument::openLink(const QString& link) {
    const QUrl url(link, QUrl::StrictMode);
    if (!isOpenable(url)) return false;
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
    if (target && target->textDocument()) render(*target->textDocument(), text, link);
}

} // namespace vemo
