/*
 * Turns a HelpDocument into texts for a styled text view, and asks for an app review once a help
 * page is shown.
 */
#include "VemoLibrary/theme/DocumentHelpViewModel.h"

#include "VemoLibrary/settings/AppReview.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace vemo {

namespace {

/// Text shown as it is in a styled text view: markup characters escaped, line feeds as breaks.
QString styledPlainText(const QString& text) {
    // Escaping happens before the breaks go in, so the inserted "<br>" stays markup while typed
    // markup shows as text: "a<b\nc" becomes "a&lt;b<br>c".
    return text.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
}

} // namespace

DocumentHelpViewModel::DocumentHelpViewModel(HelpDocument document, QObject* parent)
    : QObject(parent), helpDocument(std::move(document)) {}

QStringList DocumentHelpViewModel::sectionTexts() const {
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(helpDocument.sections.size()));
    for (const HelpDocument::Section& section : helpDocument.sections)
        texts.append(QStringLiteral("<b>") + styledPlainText(section.title) +
                     QStringLiteral("</b><br>") + styledPlainText(section.description));
    return texts;
}

void DocumentHelpViewModel::pageAppeared() {
    // The request is queued on the application object, so it runs from the event loop after the
    // QML call that reported the page has returned.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { AppReview::requestReview(); }, Qt::QueuedConnection);
}

} // namespace vemo
