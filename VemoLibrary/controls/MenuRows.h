#pragma once

#include "VemoLibrary/controls/ParameterMenuSection.h"

#include <QVariantList>

#include <vector>

namespace vemo {

/// A control's menu as the rows a view adds to its menu one by one, top to bottom:
/// {"kind": "entry", "id", "title", "icon", "checked", "enabled"}, {"kind": "separator"} and
/// {"kind": "submenu", "title", "icon", "entries": [entry rows]}, and {"kind": "header", "title"}
/// above the entries of a section that has a title. Entries are numbered in menu order from 0,
/// submenu entries included; a separator stands between two neighbouring groups when either is
/// a section, and empty groups take no row.
QVariantList menuRows(const std::vector<ParameterMenuSection>& sections);

/// The entry numbered `id` as menuRows() numbers them; null when there is none.
const ParameterMenuEntry* menuEntry(const std::vector<ParameterMenuSection>& sections, int id);

/// Runs the entry numbered `id` when it is there and enabled. The action runs from a copy, so
/// it may rebuild the menu it comes from.
void activateMenuEntry(const std::vector<ParameterMenuSection>& sections, int id);

} // namespace vemo
