#pragma once

#include "VemoLibrary/model/ParameterUnit.h"

#include <QString>
#include <QStringList>

#include <array>
#include <variant>

namespace vemo {

/// How a module describes one of its parameters: names and either a display unit (a numeric
/// parameter, whose curve and range come from the kernel) or the item titles of a list.
struct ModuleParameterDescription {
    class Type {
    public:
        static Type unit(ParameterUnit unit) { return Type(unit); }
        static Type list(QStringList items) { return Type(std::move(items)); }
        /// "Off", "On": parameter 0 of every module with parameters.
        static const Type& onOff();
        /// "Off", "Triggered": momentary triggers.
        static const Type& trigger();

        bool isList() const { return std::holds_alternative<QStringList>(kind); }
        /// The display unit of a numeric parameter (percent for a list, never read).
        ParameterUnit displayUnit() const;
        /// The item titles of a list (none for a numeric parameter).
        QStringList items() const;

        friend bool operator==(const Type&, const Type&) = default;

    private:
        explicit Type(std::variant<ParameterUnit, QStringList> k) : kind(std::move(k)) {}
        std::variant<ParameterUnit, QStringList> kind;
    };

    /// The full name ("Threshold").
    QString name;
    /// The name for narrow places ("CompThrs").
    QString shortName;
    Type type;

    /// A modulator's eight link intensities: "Intensity 1" ("Intensity1") ... "Intensity 8",
    /// percentages.
    static const std::array<ModuleParameterDescription, 8>& modulationLinkDescriptions();

    friend bool operator==(const ModuleParameterDescription&,
                           const ModuleParameterDescription&) = default;
};

} // namespace vemo
