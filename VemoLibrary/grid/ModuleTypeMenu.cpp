/*
 * Builds the module type menu as nested QVariantMaps for a control's menu, and maps a chosen
 * entry's id back to a module type.
 */
#include "VemoLibrary/grid/ModuleTypeMenu.h"

#include <QVariantList>

namespace vemo {

QVariantMap moduleTypeMenu(const std::vector<ModuleCategory>& categories, const QString& title,
                           const QString& symbol) {
    QVariantList submenus;
    for (const ModuleCategory& category : categories) {
        QVariantList entries;
        // Every entry starts unchecked, enabled and without an icon; a category with no members
        // still gets its submenu, with an empty entry list.
        for (const ModuleType type : category.modules)
            entries.append(QVariantMap{{QStringLiteral("id"), moduleTypeNumber(type)},
                                       {QStringLiteral("title"), rawValue(type)},
                                       {QStringLiteral("icon"), QString()},
                                       {QStringLiteral("checked"), false},
                                       {QStringLiteral("enabled"), true}});
        submenus.append(
            QVariantMap{{QStringLiteral("kind"), QStringLiteral("submenu")},
                        {QStringLiteral("title"), category.displayName},
                        {QStringLiteral("icon"), category.systemImage.value_or(QString())},
                        {QStringLiteral("entries"), entries}});
    }
    // The top level's own entries stay empty: every choice sits under a category submenu.
    return {{QStringLiteral("kind"), QStringLiteral("submenu")},
            {QStringLiteral("title"), title},
            {QStringLiteral("icon"), symbol},
            {QStringLiteral("entries"), QVariantList()},
            {QStringLiteral("categories"), submenus}};
}

std::optional<ModuleType> moduleTypeForMenuEntry(int id) {
    // Ids from 0 to moduleTypeCaseCount − 1 are cast straight to the type; −1 or
    // moduleTypeCaseCount itself gives none.
    if (id < 0 || id >= moduleTypeCaseCount) return std::nullopt;
    return static_cast<ModuleType>(id);
}

} // namespace vemo
