// The plug-in's entry: the three descriptors a host finds through lv2_descriptor, and the state
// interface. Model work reaches the model's thread here (QtApplicationHost); the rest goes
// straight to the instance.

#include "extension/LV2PluginIdentity.h"
#include "extension/QtApplicationHost.h"
#include "extension/VemoPlugin.h"

#include <lv2/core/lv2.h>
#include <lv2/log/logger.h>
#include <lv2/state/state.h>

#include <QCoreApplication>

#include <array>
#include <cstring>
#include <string>

namespace vemo {

namespace {

// The handle is the VemoPlugin pointer that instantiate returned, so the cast gives that instance
// back.
VemoPlugin* plugin(LV2_Handle handle) {
    return static_cast<VemoPlugin*>(handle);
}

/// Logs a refusal through the features the host gave (or to the standard error).
void refuseOffThread(const LV2_Feature* const* features) {
    // Both stay null when the host gives neither feature, and the logger is set up from whatever
    // was found.
    LV2_URID_Map* map = nullptr;
    LV2_Log_Log* log = nullptr;
    // The scan stops at a null array or at the null entry that ends it, so a host that passes no
    // features still gets the error logged.
    for (const LV2_Feature* const* f = features; f != nullptr && *f != nullptr; ++f) {
        if (std::strcmp((*f)->URI, LV2_URID__map) == 0)
            map = static_cast<LV2_URID_Map*>((*f)->data);
        if (std::strcmp((*f)->URI, LV2_LOG__log) == 0) log = static_cast<LV2_Log_Log*>((*f)->data);
    }
    LV2_Log_Logger logger;
    lv2_log_logger_init(&logger, map, log);
    lv2_log_error(&logger, "Vemo: instantiated on a thread other than the host's main thread, "
                           "where Vemo's first instance runs.\n");
}

// One instantiate per kind, with the kind fixed by the template argument, since the host's call
// brings only the descriptor, the rate, the bundle path and the features.
template <VemoAudioUnitType type>
LV2_Handle instantiate(const LV2_Descriptor*, double sampleRate, const char*,
                       const LV2_Feature* const* features) {
    // The application is made sure of before the thread check below.
    QtApplicationHost::ensureApplication();
    if (!QtApplicationHost::canCallModel()) {
        refuseOffThread(features);
        return nullptr;
    }
    // Stays null if the model's call makes no instance, and the host then gets null, which it
    // takes as a failed instantiation.
    VemoPlugin* made = nullptr;
    QtApplicationHost::callModel([&] {
        made = VemoPlugin::make(type, sampleRate, features);
        // Events posted while the instance was made are delivered before control goes back to the
        // host.
        QtApplicationHost::deliverPostedEvents();
    });
    return made;
}

// The port, activation and run calls skip the model's thread and run on whichever thread the host
// calls from.
void connectPort(LV2_Handle handle, uint32_t port, void* data) {
    plugin(handle)->connectPort(port, data);
}

void activate(LV2_Handle handle) {
    plugin(handle)->activate();
}

void run(LV2_Handle handle, uint32_t frames) {
    plugin(handle)->run(frames);
}

void deactivate(LV2_Handle handle) {
    plugin(handle)->deactivate();
}

// Cleanup cannot refuse, so when the model's thread is out of reach the deletion is posted
// instead; the host must not use the handle after this returns in either case.
void cleanup(LV2_Handle handle) {
    VemoPlugin* instance = plugin(handle);
    if (QtApplicationHost::canCallModel()) {
        QtApplicationHost::callModel([instance] {
            delete instance;
            QtApplicationHost::deliverPostedEvents();
        });
    } else {
        // The model's thread takes the instance apart the next time the host calls there.
        postToMainThread([instance] { delete instance; });
    }
}

/// A state call on the model's thread, or refused (and logged) when it cannot get there.
template <class Call>
LV2_State_Status onModelThread(LV2_Handle handle, const char* refusal, Call&& call) {
    // The refusal goes through the instance's own logging, since a state call brings no features
    // to build a logger from.
    VemoPlugin* instance = plugin(handle);
    if (!QtApplicationHost::canCallModel()) {
        instance->logError(refusal);
        return LV2_STATE_ERR_UNKNOWN;
    }
    // Stays unknown if the call never runs, so the host sees a failure rather than success.
    LV2_State_Status status = LV2_STATE_ERR_UNKNOWN;
    QtApplicationHost::callModel([&] {
        status = call(*instance);
        QtApplicationHost::deliverPostedEvents();
    });
    return status;
}

LV2_State_Status save(LV2_Handle handle, LV2_State_Store_Function store,
                      LV2_State_Handle stateHandle, uint32_t, const LV2_Feature* const*) {
    return onModelThread(handle,
                         "the state was asked for on a thread other than the host's main "
                         "thread; nothing was saved.",
                         [&](VemoPlugin& instance) { return instance.save(store, stateHandle); });
}

LV2_State_Status restore(LV2_Handle handle, LV2_State_Retrieve_Function retrieve,
                         LV2_State_Handle stateHandle, uint32_t, const LV2_Feature* const*) {
    return onModelThread(
        handle,
        "a state was restored on a thread other than the host's main thread; it was not "
        "applied.",
        [&](VemoPlugin& instance) { return instance.restore(retrieve, stateHandle); });
}

const void* extensionData(const char* uri) {
    // A function-local static, so the pointer handed to the host stays valid as long as the
    // library is loaded.
    static const LV2_State_Interface state{save, restore};
    if (std::strcmp(uri, LV2_STATE__interface) == 0) return &state;
    // Null for any other URI tells the host the extension is not supported.
    return nullptr;
}

/// The descriptors, with their URIs kept alive beside them.
struct Descriptors {
    // The URI strings are kept here because each descriptor holds only their c_str pointer, which
    // must stay valid as long as the table.
    std::array<std::string, LV2PluginIdentity::types.size()> uris;
    std::array<LV2_Descriptor, LV2PluginIdentity::types.size()> descriptors{};

    Descriptors() {
        // Three instantiators, one per entry of types, which has three; index i pairs with
        // types[i].
        constexpr std::array<LV2_Handle (*)(const LV2_Descriptor*, double, const char*,
                                            const LV2_Feature* const*),
                             3>
            instantiators{instantiate<LV2PluginIdentity::types[0]>,
                          instantiate<LV2PluginIdentity::types[1]>,
                          instantiate<LV2PluginIdentity::types[2]>};
        for (std::size_t i = 0; i < descriptors.size(); ++i) {
            uris[i] = LV2PluginIdentity::pluginURI(LV2PluginIdentity::types[i]);
            // Only the URI and the instantiator differ between the three descriptors.
            descriptors[i] =
                LV2_Descriptor{uris[i].c_str(), instantiators[i], connectPort,  activate, run,
                               deactivate,      cleanup,          extensionData};
        }
    }
};

} // namespace

} // namespace vemo

LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor(uint32_t index) {
    // Built once, on the first call, and kept for the library's life.
    static const vemo::Descriptors table;
    // Index 0 gives the instrument, 2 the MIDI processor, and 3 or higher null, which ends a
    // host's count of the plug-ins.
    return index < table.descriptors.size() ? &table.descriptors[index] : nullptr;
}
