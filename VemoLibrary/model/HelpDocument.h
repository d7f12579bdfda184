#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace vemo {

struct ModuleDescription;

/// A help page: the module help opened from a module's frame, the lab help and the preset
/// browser's help share it.
struct HelpDocument {
    struct Section {
        QString title;
        QString description;

        friend bool operator==(const Section&, const Section&) = default;
    };

    /// The page title.
    QString header;
    /// The introduction.
    std::optional<QString> description;
    std::vector<Section> sections;
    /// The closing line.
    std::optional<QString> footer;

    /// A module's page from its description: header "<type name> Help", the help text, one
    /// section per parameter with a help text in parameter order (the parameter named exactly
    /// "On" never gets one), then the description's further sections in their order, and the
    /// footer "Released on <release date>".
    static HelpDocument make(const ModuleDescription& description);

    friend bool operator==(const HelpDocument&, const HelpDocument&) = default;
};

} // namespace vemo
