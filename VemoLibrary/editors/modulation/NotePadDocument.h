#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickTextDocument>
#include <QRectF>
#include <QString>
#include <QTextFormat>
#include <QUrl>
#include <QtQmlIntegration/qqmlintegration.h>

class QTextDocument;

namespace vemo {

/// The rendered Note Pad: fills a read-only text item's document with the text read as
/// Markdown. Texts come with presets from anyone, so the rendering is inert: raw HTML shows as
/// the text it is, images are left out (nothing is fetched or read to show them), and a link
/// opens only when clicked and only for http, https and mailto addresses.
///
/// Struck-through text is marked, not given the font's strike-out: Qt 6.4's text items draw a
/// strike-out at the underline's place, so that it reads as a link. The view draws the lines
/// through it that `strikeOutLines` gives.
class NotePadDocument : public QObject {
    Q_OBJECT
    QML_ELEMENT

    /// The text item's document (TextEdit.textDocument).
    Q_PROPERTY(QQuickTextDocument* document READ document WRITE setDocument NOTIFY documentChanged)
    Q_PROPERTY(QString markdown READ markdown WRITE setMarkdown NOTIFY markdownChanged)
    Q_PROPERTY(QColor linkColor READ linkColor WRITE setLinkColor NOTIFY linkColorChanged)
    /// The lines through struck-through text, as rectangles in the document's coordinates
    /// (the text item's less its padding): one per struck run of each laid-out line.
    Q_PROPERTY(QList<QRectF> strikeOutLines READ strikeOutLines NOTIFY strikeOutLinesChanged)

public:
    explicit NotePadDocument(QObject* parent = nullptr) : QObject(parent) {}

    QQuickTextDocument* document() const { return target; }
    void setDocument(QQuickTextDocument* document);
    QString markdown() const { return text; }
    void setMarkdown(const QString& markdown);
    QColor linkColor() const { return link; }
    void setLinkColor(const QColor& color);

    QList<QRectF> strikeOutLines() const;

    /// Fills `document` with the Markdown text rendered inertly, links in `linkColor`,
    /// struck-through text marked with `struckProperty` in place of the font's strike-out.
    static void render(QTextDocument& document, const QString& markdown, const QColor& linkColor);
    /// The character format property that marks struck-through text.
    static constexpr int struckProperty = QTextFormat::UserProperty + 1;
    /// Where the lines through the marked text of a laid-out document run: through the middle
    /// of the letters (the font's strike-out position above the baseline), one font line width
    /// thick.
    static QList<QRectF> strikeOutLines(QTextDocument& document);
    /// The addresses a click may open: http, https and mailto.
    static bool isOpenable(const QUrl& url);

    /// Hands an openable link to the window's URL opener; anything else is ignored. Whether it
    /// was handed on.
    Q_INVOKABLE bool openLink(const QString& link);
    /// A click at (x, y) of the document (the text item's position less its padding): opens
    /// the link there when it is openable. Whether one was opened.
    Q_INVOKABLE bool openLinkAt(double x, double y);

Q_SIGNALS:
    void documentChanged();
    void markdownChanged();
    void linkColorChanged();
    void strikeOutLinesChanged();

private:
    void rebuild();
    void followLayout();

    QPointer<QQuickTextDocument> target;
    QString text;
    QColor link;
    QMetaObject::Connection layoutConnection;
};

} // namespace vemo
