#pragma once

#include "VemoLibrary/controls/ParameterMenuEntry.h"

#include <QString>

#include <vector>

namespace vemo {

/// A group of a parameter control's menu: entries shown in place between separators, or a
/// submenu with its own label and icon.
struct ParameterMenuSection {
    enum class Kind { section, submenu };

    Kind kind = Kind::section;
    /// The submenu's label; empty for a section.
    QString title;
    QString icon;
    std::vector<ParameterMenuEntry> entries;
};

} // namespace vemo
