#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQuickTextDocument>
#include <QString>
#include <QUrl>
#include <QtQmlIntegration/qqmlintegration.h>

class QTextDocument;

namespace vemo {

/// The rendered Note Pad: fills a read-only text item's document with the text read as
/// Markdown. Texts come with presets from anyone, so the rendering is inert: raw HTML shows as
/// the text it is, images are left out (nothing is fetched or read to show them), and a link
/// opens only when clicked and only for http, https and mailto addresses.
class NotePadDocument : public QObject {
    Q_OBJECT
    QML_ELEMENT

    /// The text item's document (TextEdit.textDocument).
    Q_PROPERTY(QQuickTextDocument* document READ document WRITE setDocument NOTIFY documentChanged)
    Q_PROPERTY(QString markdown READ markdown WRITE setMarkdown NOTIFY markdownChanged)
    Q_PROPERTY(QColor linkColor READ linkColor WRITE setLinkColor NOTIFY linkColorChanged)

public:
    explicit NotePadDocument(QObject* parent = nullptr) : QObject(parent) {}

    QQuickTextDocument* document() const { return target; }
    void setDocument(QQuickTextDocument* document);
    QString markdown() const { return text; }
    void setMarkdown(const QString& markdown);
    QColor linkColor() const { return link; }
    void setLinkColor(const QColor& color);

    /// Fills `document` with the Markdown text rendered inertly, links in `linkColor`.
    static void render(QTextDocument& document, const QString& markdown, const QColor& linkColor);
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

private:
    void rebuild();

    QPointer<QQuickTextDocument> target;
    QString text;
    QColor link;
};

} // namespace vemo
