#pragma once

#include "VemoLibrary/model/ModuleCategory.h"

#include <QString>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace vemo {

/// The module type menu of the add, insert and replace menus: the caller's label (title and
/// symbol) over one submenu per category, in the list's order, each labelled with the
/// category's name and symbol and listing its members in order, each titled with the type's
/// display name. As a submenu row of a control's menu:
/// {"kind": "submenu", "title", "icon", "entries": [], "categories": [{"kind": "submenu", "title",
/// "icon", "entries": [{"id", "title", "icon", "checked", "enabled"}]}]}. An entry's id is its
/// module type number: the caller's action takes moduleTypeForMenuEntry(id).
QVariantMap moduleTypeMenu(const std::vector<ModuleCategory>& categories, const QString& title,
                           const QString& symbol);

/// The module type a menu entry stands for; none for an id that is no type number.
std::optional<ModuleType> moduleTypeForMenuEntry(int id);

} // namespace vemo
