#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vemo {

/// A symbol of the interface, drawn from the library's own SVG set in one colour:
/// `VemoIcon { name: "doc.on.doc"; color: Theme.controlForeground }`. Names are the symbol
/// names the model keeps. The symbol keeps its proportions, centred in the item; a name the set
/// lacks draws nothing and warns.
class VemoIcon : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    /// Whether the set has a symbol of that name.
    Q_PROPERTY(bool isAvailable READ isAvailable NOTIFY nameChanged)

public:
    explicit VemoIcon(QQuickItem* parent = nullptr);

    const QString& name() const { return symbolName; }
    void setName(const QString& name);
    const QColor& color() const { return symbolColor; }
    void setColor(const QColor& color);
    bool isAvailable() const { return !path.isEmpty(); }

    /// The resource path of the symbol's SVG; empty when the set has none of that name.
    static QString resourcePath(const QString& name);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void nameChanged();
    void colorChanged();

protected:
    void componentComplete() override;

private:
    void lookUp();

    QString symbolName;
    QString path;
    QColor symbolColor{Qt::black};
};

} // namespace vemo
