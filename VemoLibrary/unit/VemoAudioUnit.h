#pragma once

#include "VemoLibrary/grid/ModuleGrid.h"
#include "VemoLibrary/model/VemoAudioUnitType.h"
#include "VemoLibrary/model/VemoError.h"
#include "VemoLibrary/presets/PerformParameters.h"
#include "VemoLibrary/presets/PresetManager.h"
#include "VemoLibrary/presets/PresetStateTarget.h"
#include "core/engine/ObjCAudioUnit.h"
#include "platform/audiounit/model/AUAudioUnitHostInterface.h"
#include "platform/audiounit/model/ComponentRegistry.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace vemo {

/// The audio unit as hosts and the application see it: its kind (instrument, audio effect or
/// MIDI processor) and whether it is the application's own, its preset store and module grid,
/// the eight perform slots, and the answers to the host's questions about MIDI cables and
/// outputs, channels, presets, full state and overview parameters.
///
/// Made only by make(), which returns a whole unit with the starter preset "Default" loaded, or
/// the error that stopped it. Owned through shared_ptr: the store, the grid and its links hold
/// it weakly, queued work holds it strongly.
///
/// Threads: the unit's QObjects live on the main thread (a unit made elsewhere moves there
/// before make() returns). Host-facing members may be called from any thread; those touching
/// main-thread state do their work there, waiting for it (never call them from a thread the
/// main thread waits for). The members of PresetStateTarget, performParameters and setTempo
/// are for the main thread.
class VemoAudioUnit : public AUAudioUnitHostInterface,
                      public ObjCAudioUnit,
                      public PresetStateTarget,
                      public std::enable_shared_from_this<VemoAudioUnit> {
    Q_OBJECT

    struct Passkey {
        explicit Passkey() = default;
    };

public:
    struct Options {
        /// Where the preset store keeps and finds presets; its own defaults when none.
        std::optional<PresetManager::Locations> presetLocations;
        /// Whether a restored state is followed by the two parameter-tree notices for hosts
        /// that observe the tree. A host that cannot observe it (an LV2 host) turns them off,
        /// so no pending notice keeps the unit alive once the host has let it go.
        bool parameterTreeRefreshNotices = true;
    };

    /// A new unit, or the error that stopped it (nothing of a failed unit survives).
    struct MakeResult {
        std::shared_ptr<VemoAudioUnit> unit;
        std::optional<VemoError> error;
    };

    /// The name under which the application registers its in-process unit.
    static const QString applicationComponentName;
    /// The version the application registers: the highest, so no cached component wins.
    static constexpr uint32_t applicationComponentVersion = 0xFFFFFFFF;
    /// The application's unit: an instrument under the application's subtype.
    static constexpr AudioComponentDescription applicationComponentDescription{
        kAudioUnitType_MusicDevice, appComponentSubType, componentManufacturer, 0, 0};

    /// Builds a unit on the calling thread: the component type decides the kind ('aumu',
    /// 'aumf' or 'aumi'; any other fails with audioUnitTypeNotSupported), then the preset store,
    /// the engine, the grid and its tree; then it loads the starter preset "Default". Off the
    /// main thread the main event loop must run meanwhile.
    static MakeResult make(const AudioComponentDescription& description, const Options& options);
    static MakeResult make(const AudioComponentDescription& description);
    /// make() in the form a component factory returns: a failure becomes an AUError whose
    /// description is the VemoError's message.
    static AUInstantiationResult instantiate(const AudioComponentDescription& description);
    /// Registers the application's unit with the process's component registry.
    static void registerApplicationComponent();

    /// "<short version> (<build>)" of this build, e.g. "5.0.0 (310)"; none when either is
    /// unknown.
    static std::optional<QString> versionInformation();
    static std::optional<QString> versionInformation(const std::optional<QString>& shortVersion,
                                                     const std::optional<QString>& buildVersion);

    /// For make() only.
    VemoAudioUnit(Passkey, const AudioComponentDescription& description,
                  VemoAudioUnitType audioUnitType, std::unique_ptr<PresetManager> presetManager,
                  bool parameterTreeRefreshNotices);
    ~VemoAudioUnit() override;

    /// True for the application's unit (component subtype 'VemO'), false in the plug-in.
    bool isApp() const { return app; }
    VemoAudioUnitType audioUnitType() const { return unitType; }
    PresetManager& presetManager() const { return *presetStore; }
    ModuleGrid& moduleGrid() const { return *grid; }

    /// The application's tempo in beats per minute: clamped to 40...990 (NaN gives 40), put
    /// into the engine and stored under "AppSetting.tempo". The plug-in follows its host, so
    /// there nothing happens.
    void setTempo(double bpm);

    // The host's questions.

    /// The external MIDI cables of the lanes' inputs: 4 in the plug-in, 1 in the application.
    int64_t virtualMIDICableCount() const override;
    /// "Output 1" ... "Output N" for the external MIDI outputs: 4 in the plug-in, none in the
    /// application.
    QStringList MIDIOutputNames() const override;
    /// Instrument [0, 2]; audio effect [1, 2, 2, 2]; MIDI processor [2, 2].
    std::optional<std::vector<int>> channelCapabilities() const override;

    /// Number 0 named after the store's selected preset.
    std::optional<AUAudioUnitPreset> currentPreset() const override;
    /// The store loads the preset; failures are published, never returned.
    void setCurrentPreset(const std::optional<AUAudioUnitPreset>& preset) override;
    QList<AUAudioUnitPreset> factoryPresets() const override;
    bool supportsUserPresets() const override { return true; }
    QList<AUAudioUnitPreset> userPresets() const override;
    std::optional<AUError> saveUserPreset(const AUAudioUnitPreset& preset) override;
    std::optional<AUError> deleteUserPreset(const AUAudioUnitPreset& preset) override;
    std::optional<QVariantMap> fullState() const override;
    /// Failures are published by the store; a refused state changes nothing.
    void setFullState(const std::optional<QVariantMap>& state) override;
    /// setFullState, with the refusal the store published as the error ("<title>: <message>").
    std::optional<AUError> restoreFullStateForDocument(const QVariantMap& state) override;
    /// The addresses of the assigned perform slots' parameters, in slot order, at most count.
    QList<AUParameterAddress> parametersForOverview(qsizetype count) const override;

    // What the preset store needs (PresetStateTarget); the engine's and the tree's accessors
    // of the other two bases answer for it.

    DSPKernel* kernel() const override { return ObjCAudioUnit::kernel(); }
    std::shared_ptr<AUParameterTree> parameterTree() const override {
        return AUAudioUnitHostInterface::parameterTree();
    }
    void saveState(QVariantMap& state) const override;
    void loadState(const QVariantMap& state) override;
    PerformParameters performParameters() const override { return perform; }
    void setPerformParameters(const PerformParameters& parameters) override;
    /// Every lane of the engine back to rest.
    void reset() override { ObjCAudioUnit::reset(); }
    /// Sends two tree-change notices, 100 ms and 2000 ms from now, on the main thread; the unit
    /// lives until both are sent. Returns at once. Nothing when the options turned them off.
    void triggerWorkaroundToParameterTreeRefreshIssue() override;

Q_SIGNALS:
    /// Every new value of the perform slots.
    void performParametersChanged(const vemo::PerformParameters& parameters);

private:
    void startRefreshTimers();

    const bool app;
    const bool refreshNotices;
    const VemoAudioUnitType unitType;
    const RoutingInfo routing;
    PerformParameters perform;
    std::unique_ptr<PresetManager> presetStore;
    std::unique_ptr<ModuleGrid> grid; // a child QObject, so it moves thread with the unit
};

} // namespace vemo
