#pragma once

#include "platform/audiounit/model/AUAudioUnitHostInterface.h"
#include "platform/audiounit/model/AUError.h"
#include "platform/audiounit/render/AudioUnitTypes.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vemo {

/// What a unit factory returns: the unit, or the error that stopped it.
struct AUInstantiationResult {
    std::shared_ptr<AUAudioUnitHostInterface> unit;
    std::optional<AUError> error;
};

/// Builds a unit for the description it was asked for.
using AUAudioUnitFactory = std::function<AUInstantiationResult(const AudioComponentDescription&)>;

/// Receives the new unit or the error; runs on the main thread.
using AUInstantiationCallback =
    std::function<void(std::shared_ptr<AUAudioUnitHostInterface> unit, std::optional<AUError>)>;

/// A registered component as a lookup lists it.
struct AudioComponentRegistration {
    AudioComponentDescription description;
    QString name;
    uint32_t version = 0;
};

/// The process's own audio unit components: a factory per component description, and the
/// instantiation through them. The unit that comes back through instantiate() is a whole unit
/// (the host half and, by cross-casting, the render half).
class ComponentRegistry {
public:
    /// Registers a factory; a second registration of the same type, subtype and manufacturer
    /// replaces the first.
    static void registerFactory(const AudioComponentDescription& description, const QString& name,
                                uint32_t version, AUAudioUnitFactory factory);

    /// Registered components matching the description; 0 in its type, subtype or manufacturer
    /// matches any.
    static std::vector<AudioComponentRegistration>
    components(const AudioComponentDescription& matching);

    /// Builds the first registered unit matching the description on the calling thread and
    /// hands it, or the error, to the callback, always queued on the main thread (never inside
    /// this call). A unit built elsewhere is moved to the main thread before anyone sees it.
    /// Needs the application object.
    static void instantiate(const AudioComponentDescription& description,
                            AUInstantiationCallback callback);
};

} // namespace vemo
