#pragma once

#include "VemoLibrary/model/HelpDocument.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace vemo {

/// One help page as a view shows it: a module's help, the lab help or the preset browser's
/// help. Identified by its header. The texts come ready for a styled text view: each section's
/// title in bold on a line of its own above its description. Main thread only.
class DocumentHelpViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Help pages are made by whoever presents them")

    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString header READ header CONSTANT)
    Q_PROPERTY(bool hasDescription READ hasDescription CONSTANT)
    /// The introduction, plain; empty when there is none.
    Q_PROPERTY(QString descriptionText READ descriptionText CONSTANT)
    /// One styled text per section, in order.
    Q_PROPERTY(QStringList sectionTexts READ sectionTexts CONSTANT)
    Q_PROPERTY(bool hasFooter READ hasFooter CONSTANT)
    /// The closing line, plain; empty when there is none.
    Q_PROPERTY(QString footerText READ footerText CONSTANT)

public:
    explicit DocumentHelpViewModel(HelpDocument document, QObject* parent = nullptr);

    const HelpDocument& document() const { return helpDocument; }

    QString id() const { return helpDocument.header; }
    QString header() const { return helpDocument.header; }
    bool hasDescription() const { return helpDocument.description.has_value(); }
    QString descriptionText() const { return helpDocument.description.value_or(QString()); }
    QStringList sectionTexts() const;
    bool hasFooter() const { return helpDocument.footer.has_value(); }
    QString footerText() const { return helpDocument.footer.value_or(QString()); }

    /// The page came on screen: a review request follows on the main thread.
    Q_INVOKABLE void pageAppeared();

private:
    HelpDocument helpDocument;
};

} // namespace vemo
