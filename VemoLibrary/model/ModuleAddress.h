#pragma once

#include <QJsonObject>
#include <QString>

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>

namespace vemo {

/// The number of a module instance within its grid, from 1: the high 32 bits of its
/// parameters' addresses. Never stored in documents; it leaves the process only inside a drag
/// payload, as {"rawValue": n}.
struct ModuleAddress {
    int64_t rawValue = 0;

    /// {"rawValue": n}.
    QJsonObject toJson() const;
    /// Decodes {"rawValue": n} strictly: n must be a whole number from 1 to 2^32 − 1, anything
    /// else (a text, a fraction, 0, a negative number, a value too large for a parameter
    /// address) gives none.
    static std::optional<ModuleAddress> fromJson(const QJsonObject& object);

    /// The raw value in upper-case hexadecimal ("1A").
    QString debugDescription() const;

    friend bool operator==(const ModuleAddress&, const ModuleAddress&) = default;
    friend auto operator<=>(const ModuleAddress&, const ModuleAddress&) = default;
};

/// The index of a parameter within its module: the raw value of the module's parameter
/// enumeration case; a modulator's link intensities follow its own parameters.
struct ParameterIndex {
    int64_t rawValue = 0;

    friend bool operator==(const ParameterIndex&, const ParameterIndex&) = default;
};

} // namespace vemo

template <> struct std::hash<vemo::ModuleAddress> {
    std::size_t operator()(const vemo::ModuleAddress& address) const noexcept {
        return std::hash<int64_t>{}(address.rawValue);
    }
};
