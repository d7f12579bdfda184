/*
 * Keeps a process-wide list of component factories under one mutex and builds units through them.
 * Lookups take the first entry whose type, subtype and manufacturer match, with 0 in the wanted
 * description as a wildcard. Instantiation runs the factory outside the lock, turns exceptions and
 * empty results into errors, and delivers the outcome by a queued call on the main thread.
 */
#include "platform/audiounit/model/ComponentRegistry.h"

#include "platform/audiounit/model/MainThread.h"

#include <exception>
#include <mutex>

namespace vemo {

namespace {

struct Entry {
    AudioComponentRegistration registration;
    AUAudioUnitFactory factory;
};

struct Registry {
    std::mutex mutex;
    std::vector<Entry> entries;
};

// A function-local static, so it is built on first use in a thread-safe way and lasts for the
// whole process.
Registry& registry() {
    static Registry instance;
    return instance;
}

bool sameComponent(const AudioComponentDescription& a, const AudioComponentDescription& b) {
    return a.componentType == b.componentType && a.componentSubType == b.componentSubType &&
           a.componentManufacturer == b.componentManufacturer;
}

bool matches(const AudioComponentDescription& wanted, const AudioComponentDescription& offered) {
    // The wildcard works one way only: a 0 in the offered description matches only a wanted 0.
    auto field = [](FourCharCode w, FourCharCode o) { return w == 0 || w == o; };
    return field(wanted.componentType, offered.componentType) &&
           field(wanted.componentSubType, offered.componentSubType) &&
           field(wanted.componentManufacturer, offered.componentManufacturer);
}

AUInstantiationResult build(const AudioComponentDescription& description) {
    AUAudioUnitFactory factory;
    {
        Registry& r = registry();
        const std::lock_guard lock(r.mutex);
        for (const Entry& e : r.entries) {
            if (matches(description, e.registration.description)) {
                factory = e.factory;
                break;
            }
        }
    }
    if (!factory)
        return {nullptr, AUError{kAudioComponentErr_ComponentNotRegistered,
                                 QStringLiteral("No audio unit is registered for the component %1.")
                                     .arg(QString::fromStdString(
                                         fourCharCodeString(description.componentType)))}};
    AUInstantiationResult result;
    try {
        // Only exceptions derived from std::exception become errors; any other exception leaves
        // this call.
        result = factory(description);
    } catch (const std::exception& e) {
        return {nullptr, AUError{kAudioUnitErr_FailedInitialization, QString::fromUtf8(e.what())}};
    }
    if (!result.unit && !result.error)
        result.error = AUError{kAudioUnitErr_FailedInitialization,
                               QStringLiteral("The audio unit could not be created.")};
    // An error takes precedence: a unit returned together with an error is dropped.
    if (result.error) result.unit = nullptr;
    return result;
}

} // namespace

void ComponentRegistry::registerFactory(const AudioComponentDescription& description,
                                        const QString& name, uint32_t version,
                                        AUAudioUnitFactory factory) {
    Registry& r = registry();
    const std::lock_guard lock(r.mutex);
    std::erase_if(r.entries, [&](const Entry& e) {
        return sameComponent(e.registration.description, description);
    });
    // A replacement is appended, so it moves to the end of the first-match order.
    r.entries.push_back({{description, name, version}, std::move(factory)});
}

std::vector<AudioComponentRegistration>
ComponentRegistry::components(const AudioComponentDescription& matching) {
    Registry& r = registry();
    const std::lock_guard lock(r.mutex);
    std::vector<AudioComponentRegistration> found;
    for (const Entry& e : r.entries)
        if (matches(matching, e.registration.description)) found.push_back(e.registration);
    return found;
}

void ComponentRegistry::instantiate(const AudioComponentDescription& description,
                                    AUInstantiationCallback callback) {
    AUInstantiationResult result = build(description);
    // The unit is a QObject belonging to the thread that built it, so it is pushed to the main
    // thread from here, before the queued callback can touch it.
    if (result.unit && !isMainThread())
        result.unit->moveToThread(QCoreApplication::instance()->thread());
    // Posted even from the main thread, so the callback never runs inside instantiate. With an
    // empty callback, the result is simply released on the main thread.
    postToMainThread([callback = std::move(callback), result = std::move(result)]() mutable {
        if (callback) callback(std::move(result.unit), std::move(result.error));
    });
}

} // namespace vemo
