#pragma once

#include "VemoLibrary/model/ModuleAddress.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace vemo {

/// What a drag of a modulator's target handle carries: the modulator's module address, which
/// the control it is dropped on resolves among the modules of its own grid. Its transfer form is
/// compact JSON, {"address":{"rawValue":7}}, under modulatorInfoType().
struct ModulatorInfo {
    ModuleAddress address;

    /// The compact JSON of the payload.
    QByteArray encode() const;
    /// Decodes the payload strictly: an object whose "address" is a valid module address
    /// ({"rawValue": n}, n from 1 to 2^32 − 1); anything else gives none.
    static std::optional<ModulatorInfo> decode(const QByteArray& data);

    /// The payload's drag type, under the same reverse domain as module and lane drags.
    static QString modulatorInfoType();

    friend bool operator==(const ModulatorInfo&, const ModulatorInfo&) = default;
};

} // namespace vemo
