/*
 * Builds the audio unit that hosts and the application talk to, and answers their questions.
 * make() finds the kind from the component type, builds the preset store and then the unit, then
 * the grid and the store's weak link back to the unit, moves the unit to the main thread and loads
 * the starter preset. Any failure along the way gives an error in place of a unit. Most host calls
 * pass straight to the preset store, and hostResult turns thrown errors into the AUError values
 * hosts receive. Tree-refresh notices run on single-shot timers on the main thread, and each timer
 * holds the unit alive.
 */
#include "VemoLibrary/unit/VemoAudioUnit.h"

#include "VemoLibrary/settings/UserSetting.h"
#include "VemoVersion.h"
#include "platform/audiounit/model/MainThread.h"

#include <QTimer>

#include <algorithm>
#include <cmath>
#include <exception>

namespace vemo {

namespace {

const QString defaultPresetName = QStringLiteral("Default");
const QString outputNamePrefix = QStringLiteral("Output ");

/// The code of the platform error a VemoError becomes when a host receives it; hosts show its
/// description.
constexpr int64_t presetOperationErrorCode = -10851;

// These bounds apply only to the application's tempo, and clampedTempo is the only place they are
// used.
constexpr double minimumAppTempo = 40.0;
constexpr double maximumAppTempo = 990.0;
constexpr double defaultAppTempo = 120.0;

/// Delays of the two notices that make hosts read the tree again after a restored state: one
/// soon, one for hosts that are still busy restoring.
constexpr int firstRefreshDelayMilliseconds = 100;
constexpr int secondRefreshDelayMilliseconds = 2000;

UserSetting<double> tempoSetting() {
    return UserSetting<double>(QStringLiteral("AppSetting.tempo"), defaultAppTempo);
}

/// NaN gives the minimum.
double clampedTempo(double bpm) {
    // std::fmax ignores a NaN operand, so NaN becomes 40 and fmin(40, 990) keeps it at 40. An
    // input of 1200 passes fmax as 1200, then fmin lowers it to 990.
    return std::fmin(std::fmax(bpm, minimumAppTempo), maximumAppTempo);
}

AUError hostError(const VemoError& error, int64_t code) {
    return AUError{code, error.localizedDescription()};
}

/// None when the operation succeeds, else its failure as a host receives it.
template <class Operation> std::optional<AUError> hostResult(Operation&& operation) {
    // VemoError is caught first so that it keeps its own description. Any other std::exception is
    // wrapped, and both cases get the same code. Anything not derived from std::exception is not
    // caught and propagates.
    try {
        std::forward<Operation>(operation)();
    } catch (const VemoError& error) {
        return hostError(error, presetOperationErrorCode);
    } catch (const std::exception& error) {
        return hostError(VemoError::unexpectedError(error), presetOperationErrorCode);
    }
    return std::nullopt;
}

/// A unit that failed to build goes where its objects live.
void releaseOnMainThread(std::shared_ptr<VemoAudioUnit>& unit) {
    // Capturing by reference lets the lambda clear make()'s own pointer. That pointer is the only
    // strong owner here, so the unit is destroyed on the main thread, where its objects were
    // moved.
    runOnMainThread([&unit] { unit.reset(); });
}

std::optional<QString> nonEmpty(const char* text) {
    const QString value = QString::fromUtf8(text);
    // An empty build macro counts as unknown, so versionInformation() gives none rather than a
    // string such as " (310)".
    return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
}

} // namespace

const QString VemoAudioUnit::applicationComponentName = QStringLiteral("Local AudioUnit");

VemoAudioUnit::MakeResult VemoAudioUnit::make(const AudioComponentDescription& description,
                                              const Options& options) {
    const auto kind = vemo::audioUnitType(description.componentType);
    // An unsupported component type fails before any object is built.
    if (!kind) return {nullptr, VemoError::audioUnitTypeNotSupported(description.componentType)};

    std::unique_ptr<PresetManager> store;
    try {
        // Locations passed in the options override the store's own defaults. A throwing
        // constructor leaves nothing behind, because the store is not yet tied to a unit.
        store = options.presetLocations
                    ? std::make_unique<PresetManager>(*kind, description, *options.presetLocations)
                    : std::make_unique<PresetManager>(*kind, description);
    } catch (const VemoError& error) {
        return {nullptr, error};
    } catch (const std::exception& error) {
        return {nullptr, VemoError::unexpectedError(error)};
    }

    std::shared_ptr<VemoAudioUnit> unit;
    try {
        unit = std::make_shared<VemoAudioUnit>(Passkey{}, description, *kind, std::move(store),
                                               options.parameterTreeRefreshNotices);
    } catch (const std::exception& error) {
        return {nullptr, VemoError::unexpectedError(error)};
    }
    // The grid needs the unit's control block: it holds the unit weakly and publishes the first
    // tree on it.
    unit->grid = std::make_unique<ModuleGrid>(WeakAudioUnit(unit), *kind, unit->app, unit.get());
    // The store holds the unit only weakly, so it cannot keep a unit alive after the host drops
    // it.
    unit->presetStore->setAudioUnit(std::weak_ptr<PresetStateTarget>(unit));

    // Every later call reaches the unit's objects on the main thread, the load below included.
    if (!isMainThread()) unit->moveToThread(QCoreApplication::instance()->thread());

    // Only the application reads the saved tempo. It is clamped again, so an out-of-range stored
    // value never reaches the engine.
    if (unit->app) unit->kernel()->setTempo(clampedTempo(tempoSetting().wrappedValue()));

    try {
        // The load runs after the move to the main thread. A failed load tears down the whole
        // unit, so the caller never gets a unit without a preset.
        unit->presetStore->loadPreset(PresetPath::starterPreset(defaultPresetName));
    } catch (const VemoError& error) {
        releaseOnMainThread(unit);
        return {nullptr, error};
    } catch (const std::exception& error) {
        releaseOnMainThread(unit);
        return {nullptr, VemoError::unexpectedError(error)};
    }
    return {std::move(unit), std::nullopt};
}

VemoAudioUnit::MakeResult VemoAudioUnit::make(const AudioComponentDescription& description) {
    return make(description, Options{});
}

AUInstantiationResult VemoAudioUnit::instantiate(const AudioComponentDescription& description) {
    MakeResult made = make(description);
    // Here a failure to build uses the host's initialization error code instead of the
    // preset-operation code.
    if (made.error) return {nullptr, hostError(*made.error, kAudioUnitErr_FailedInitialization)};
    return {std::move(made.unit), std::nullopt};
}

void VemoAudioUnit::registerApplicationComponent() {
    ComponentRegistry::registerFactory(applicationComponentDescription, applicationComponentName,
                                       applicationComponentVersion, &VemoAudioUnit::instantiate);
}

std::optional<QString> VemoAudioUnit::versionInformation() {
    return versionInformation(nonEmpty(VEMO_SHORT_VERSION), nonEmpty(VEMO_BUILD_VERSION));
}

std::optional<QString>
VemoAudioUnit::versionInformation(const std::optional<QString>& shortVersion,
                                  const std::optional<QString>& buildVersion) {
    if (!shortVersion || !buildVersion) return std::nullopt;
    return *shortVersion + QStringLiteral(" (") + *buildVersion + QLatin1Char(')');
}

VemoAudioUnit::VemoAudioUnit(Passkey, const AudioComponentDescription& description,
                             VemoAudioUnitType audioUnitType,
                             std::unique_ptr<PresetManager> presetManager,
                             bool parameterTreeRefreshNotices)
    : ObjCAudioUnit(description), app(description.componentSubType == appComponentSubType),
      refreshNotices(parameterTreeRefreshNotices), unitType(audioUnitType),
      routing(RoutingInfo::make(audioUnitType, app)), presetStore(std::move(presetManager)) {}

VemoAudioUnit::~VemoAudioUnit() {
    // The engine must not point at module kernels once the grid has released them.
    kernel()->removeAllLanes();
}

void VemoAudioUnit::setTempo(double bpm) {
    if (!app) return;
    DSPKernel* engine = kernel();
    engine->setTempo(clampedTempo(bpm));
    // The stored value is read back from the engine after setTempo rather than taken from bpm. A
    // request of 1200 is therefore saved as 990.
    tempoSetting().setWrappedValue(engine->tempo.load(std::memory_order_relaxed));
}

int64_t VemoAudioUnit::virtualMIDICableCount() const {
    // The routing counts never change, so any thread may read them.
    return routing.externalMIDIInputCount;
}

QStringList VemoAudioUnit::MIDIOutputNames() const {
    QStringList names;
    // Numbering starts at 1. A count of 0 gives an empty list.
    for (int64_t i = 1; i <= routing.externalMIDIOutputCount; ++i)
        names.append(outputNamePrefix + QString::number(i));
    return names;
}

std::optional<std::vector<int>> VemoAudioUnit::channelCapabilities() const {
    // The switch has no default case, so a value outside the three kinds falls through to none.
    switch (unitType) {
    case VemoAudioUnitType::instrument:
        return std::vector<int>{0, 2};
    case VemoAudioUnitType::audioEffect:
        return std::vector<int>{1, 2, 2, 2};
    case VemoAudioUnitType::midiEffect:
        return std::vector<int>{2, 2};
    }
    return std::nullopt;
}

std::optional<AUAudioUnitPreset> VemoAudioUnit::currentPreset() const {
    return presetStore->currentPreset();
}

void VemoAudioUnit::setCurrentPreset(const std::optional<AUAudioUnitPreset>& preset) {
    presetStore->setCurrentPreset(preset);
}

QList<AUAudioUnitPreset> VemoAudioUnit::factoryPresets() const {
    return presetStore->factoryPresets();
}

QList<AUAudioUnitPreset> VemoAudioUnit::userPresets() const {
    return presetStore->userPresets();
}

std::optional<AUError> VemoAudioUnit::saveUserPreset(const AUAudioUnitPreset& preset) {
    return hostResult([&] { presetStore->saveUserPreset(preset); });
}

std::optional<AUError> VemoAudioUnit::deleteUserPreset(const AUAudioUnitPreset& preset) {
    return hostResult([&] { presetStore->deleteUserPreset(preset); });
}

std::optional<QVariantMap> VemoAudioUnit::fullState() const {
    return presetStore->fullState();
}

void VemoAudioUnit::setFullState(const std::optional<QVariantMap>& state) {
    presetStore->setFullState(state);
}

std::optional<AUError> VemoAudioUnit::restoreFullStateForDocument(const QVariantMap& state) {
    const std::optional<VemoError> refusal = presetStore->setFullState(state);
    // The refusal the store returns becomes the error. A state that is accepted gives no error.
    if (!refusal) return std::nullopt;
    return AUError{kAudioUnitErr_InvalidPropertyValue,
                   refusal->title() + QStringLiteral(": ") + refusal->message()};
}

QList<AUParameterAddress> VemoAudioUnit::parametersForOverview(qsizetype count) const {
    // The tree and the perform slots are read on the main thread, and the caller waits for the
    // list.
    return runOnMainThread([this, count] {
        QList<AUParameterAddress> addresses;
        const auto tree = parameterTree();
        // With no tree, or with count 0 or less, the list is empty.
        if (!tree || count <= 0) return addresses;
        const auto parameters = tree->parameters();
        // Empty slots are skipped, and so are slots whose key path matches no parameter in the
        // tree. For example, with count 2 and slots [a, empty, b, c] all found, the result is a
        // then b.
        for (const auto& item : perform.items) {
            if (!item) continue;
            const auto found =
                std::find_if(parameters.begin(), parameters.end(), [&](const auto& parameter) {
                    return parameter->keyPath() == item->keyPath;
                });
            if (found == parameters.end()) continue;
            addresses.append((*found)->address());
            if (addresses.size() == count) break;
        }
        return addresses;
    });
}

void VemoAudioUnit::saveState(QVariantMap& state) const {
    grid->saveState(state);
}

void VemoAudioUnit::loadState(const QVariantMap& state) {
    grid->loadState(state);
}

void VemoAudioUnit::setPerformParameters(const PerformParameters& parameters) {
    // The stored copy is emitted, so listeners see exactly what performParameters() will return.
    perform = parameters;
    Q_EMIT performParametersChanged(perform);
}

void VemoAudioUnit::triggerWorkaroundToParameterTreeRefreshIssue() {
    // With notices turned off, no timer is started and nothing holds the unit alive.
    if (!refreshNotices) return;
    if (isMainThread()) {
        // On the main thread the timers start at once, without a queued hop.
        startRefreshTimers();
        return;
    }
    // Timers start on the main thread, which has the event loop to run them.
    QMetaObject::invokeMethod(
        this, handedOver([self = shared_from_this()] { self->startRefreshTimers(); }),
        Qt::QueuedConnection);
}

// Passing this as the timer context makes each callback run on the unit's thread. The captured
// shared_ptr keeps the unit alive until both notices, at 100 ms and 2000 ms, have been sent.
void VemoAudioUnit::startRefreshTimers() {
    // Each notice keeps the unit alive until it has been sent.
    for (const int delay : {firstRefreshDelayMilliseconds, secondRefreshDelayMilliseconds})
        QTimer::singleShot(delay, this,
                           [self = shared_from_this()] { self->sendParameterTreeChangeNotices(); });
}

} // namespace vemo
