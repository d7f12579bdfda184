#pragma once

#include "VemoLibrary/controls/ParameterMenuEntry.h"

#include <QString>

#include <vector>

namespace vemo {

/// A group of a control's menu: a section (entries in place, set apart by separators), entries
/// in place without separators, or a submenu with its own label and icon.
struct ParameterMenuSection {
    enum class Kind { section, submenu, entries };

    Kind kind = Kind::section;
    /// The submenu's label, or a section's heading; empty for none.
    QString title;
    QString icon;
    std::vector<ParameterMenuEntry> entries;
};

} // namespace vemo
