#pragma once

// Reading an open menu of a control's view, as a user sees it, and finding where its entries
// stand for a synthesized click.

#include <QMetaObject>
#include <QPointF>
#include <QQuickItem>
#include <QStringList>

namespace vemo::test {

inline QQuickItem* menuItemAt(QObject* menu, int index) {
    QQuickItem* item = nullptr;
    QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, index));
    return item;
}

inline int menuCount(QObject* menu) {
    return menu != nullptr ? menu->property("count").toInt() : 0;
}

/// The rows of a menu: "title [symbol] ✓ ✗ >" (check mark, disabled, opens a submenu), "---"
/// for a separator, "# title" for a section's heading.
inline QStringList menuRows(QObject* menu) {
    QStringList rows;
    for (int i = 0; i < menuCount(menu); ++i) {
        const QQuickItem* item = menuItemAt(menu, i);
        if (item->property("isHeader").toBool()) {
            rows.append(QStringLiteral("# ") + item->property("text").toString());
            continue;
        }
        if (!item->property("symbol").isValid()) {
            rows.append(QStringLiteral("---"));
            continue;
        }
        QString row = item->property("text").toString();
        const QString symbol = item->property("symbol").toString();
        if (!symbol.isEmpty()) row += " [" + symbol + ']';
        if (item->property("showsCheckmark").toBool()) row += QStringLiteral(" ✓");
        if (!item->isEnabled()) row += QStringLiteral(" ✗");
        if (item->property("subMenu").value<QObject*>() != nullptr) row += QStringLiteral(" >");
        rows.append(row);
    }
    return rows;
}

/// The submenu that the entry of that title opens; null when there is none.
inline QObject* submenu(QObject* menu, const QString& title) {
    for (int i = 0; i < menuCount(menu); ++i) {
        auto* sub = menuItemAt(menu, i)->property("subMenu").value<QObject*>();
        if (sub != nullptr && sub->property("title").toString() == title) return sub;
    }
    return nullptr;
}

/// The centre of the entry of that title in the window; (-1, -1) when there is none.
inline QPointF entryCentre(QObject* menu, const QString& title) {
    for (int i = 0; i < menuCount(menu); ++i) {
        QQuickItem* item = menuItemAt(menu, i);
        if (item->property("text").toString() == title)
            return item->mapToScene({item->width() / 2, item->height() / 2});
    }
    return {-1, -1};
}

} // namespace vemo::test
