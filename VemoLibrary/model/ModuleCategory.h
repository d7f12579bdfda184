#pragma once

#include "VemoLibrary/model/ModuleType.h"
#include "core/engine/ModuleLaneType.h"

#include <QString>

#include <optional>
#include <vector>

namespace vemo {

/// A submenu of the add-module menus: a title, an optional symbol and the member kinds in menu
/// order. The six categories are fixed; which kinds a lane accepts is a separate table.
struct ModuleCategory {
    /// The title, also the category's identity.
    QString displayName;
    /// Name of the symbol shown beside the title.
    std::optional<QString> systemImage;
    std::vector<ModuleType> modules;

    static const ModuleCategory& audioProcessor();
    static const ModuleCategory& midiProcessor();
    static const ModuleCategory& modulator();
    static const ModuleCategory& pitchProcessor();
    static const ModuleCategory& utility();
    static const ModuleCategory& lab();
    /// The six categories in menu order.
    static const std::vector<ModuleCategory>& allCategories();

    /// The categories offered for a lane of that type: each keeps, in its own order, the
    /// members the lane type admits; categories left empty are dropped.
    static std::vector<ModuleCategory> categories(ModuleLaneType laneType);
    /// Whether a lane of that type admits the kind.
    static bool isAllowed(ModuleType type, ModuleLaneType laneType);

    friend bool operator==(const ModuleCategory&, const ModuleCategory&) = default;
};

} // namespace vemo
