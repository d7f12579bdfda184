#pragma once

#include "VemoLibrary/model/OrderedMap.h"
#include "VemoLibrary/model/VemoAudioUnitType.h"
#include "VemoLibrary/model/VemoError.h"
#include "VemoLibrary/presets/DocumentUIState.h"
#include "VemoLibrary/presets/FolderMonitor.h"
#include "VemoLibrary/presets/PresetGroup.h"
#include "VemoLibrary/presets/PresetPath.h"
#include "VemoLibrary/presets/PresetPublisher.h"
#include "VemoLibrary/presets/PresetStateTarget.h"
#include "VemoLibrary/settings/UserRawSetting.h"
#include "platform/audiounit/model/AUAudioUnitPreset.h"
#include "platform/audiounit/render/AudioUnitTypes.h"

#include <QByteArray>
#include <QFileInfoList>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace vemo {

/// The preset store of one audio unit: where presets live (the User group and the custom
/// groups in the app-group container, the factory groups and starter presets among the
/// read-only resources), their lists, the selected group (remembered across launches) and
/// preset, loading and saving documents, operations on presets and groups, the host's preset
/// and full-state interfaces, and stepping through presets. Changes and failures nobody can be
/// handed go out through `publisher()`.
///
/// Threads: everything runs on the main thread, where the folder monitors deliver too. The
/// host-facing members (factoryPresets, userPresets, currentPreset, setCurrentPreset,
/// saveUserPreset, deleteUserPreset, fullState, setFullState) and applyState may be called from
/// any thread: they do their work on the main thread and wait for it, so the main thread must
/// never block on such a caller.
class PresetManager {
public:
    using Group = PresetGroup;
    using Path = PresetPath;
    using Publisher = PresetPublisher;
    /// Preset name to file path, in list order.
    using PresetList = OrderedMap<QString, QString>;

    /// Where the store keeps and finds presets.
    struct Locations {
        /// The app-group container; none: the environment variable VEMO_APP_GROUP_CONTAINER,
        /// else the application data folder of the maker and product.
        std::optional<QString> container;
        /// The factory content: read-only, top-level starter files and one folder per group.
        QString factoryPresets = QStringLiteral(":/FactoryPresets");
    };

    /// The document format this version writes and reads.
    static constexpr int64_t currentVersion = 13;
    /// A preset file larger than this is neither read nor imported.
    static constexpr qint64 maximumPresetFileSize = 16 * 1024 * 1024;

    /// The fixed order of the factory groups: "Synth", "Leads", ... "Test".
    static const QStringList& factoryGroupOrder();
    /// The container the store uses by default, or none when the platform names no data
    /// folder.
    static std::optional<QString> defaultContainer();

    /// Creates the folders it needs, lists everything and watches the custom group folder and
    /// the selected group's folder. Throws a VemoError (presetStorageAccessFailed,
    /// unexpectedError) when the storage cannot be used.
    PresetManager(VemoAudioUnitType type, const AudioComponentDescription& componentDescription,
                  Locations locations);
    /// At the default locations.
    PresetManager(VemoAudioUnitType type, const AudioComponentDescription& componentDescription);
    ~PresetManager();
    PresetManager(const PresetManager&) = delete;
    PresetManager& operator=(const PresetManager&) = delete;

    // The store's state.

    VemoAudioUnitType type() const { return unitType; }
    /// {"type", "subtype", "manufacturer"}: the component codes as unsigned 32-bit numbers.
    const QVariantMap& description() const { return componentCodes; }
    /// The remembered selection: the last value read or written, else the stored one, else User.
    Group selectedGroup() const;
    /// Remembers the group and writes its raw value to the shared settings.
    void setSelectedGroup(const Group& group);
    const Path& selectedPresetPath() const { return selectedPath; }
    Publisher& publisher() const { return *presetPublisher; }
    /// Custom groups in name order.
    const std::vector<Group>& customGroups() const { return customGroupList; }
    /// Factory groups in the fixed group order.
    const std::vector<Group>& factoryGroups() const { return factoryGroupList; }
    const std::shared_ptr<DocumentUIState>& currentDocumentUIState() const {
        return documentUIState;
    }
    /// Set by the unit once its grid exists; held weakly.
    void setAudioUnit(std::weak_ptr<PresetStateTarget> unit) { audioUnit = std::move(unit); }
    /// Starter preset name to file, in name order.
    const PresetList& starterPresets() const { return starterList; }
    /// The list of a group, or null when the group has not been listed.
    const PresetList* presetNames(const Group& group) const;
    /// The last preset of the last factory group that holds any: where stepping forward ends.
    const std::optional<Path>& lastPresetPath() const { return lastPath; }
    /// Watches the selected custom or User group's folder; null while a factory group is
    /// selected.
    const FolderMonitor* selectedGroupMonitor() const { return selectedMonitor.get(); }
    const QString& userPresetsFolder() const { return userFolder; }
    const QString& customGroupsFolder() const { return customFolder; }

    // Listing and watching.

    /// The file of a starter or listed grouped preset; none for a restored state, a group
    /// without a list or a name not in it.
    std::optional<QString> url(const Path& path) const;
    /// The names listed for the selected group; empty when it has no list.
    QStringList selectedGroupPresetNames() const;
    /// Lists a folder (hidden files left out, sub-folders kept) as the group's list, in name
    /// order. Throws presetStorageAccessFailed.
    void presetFiles(const Group& group, const QString& folder);
    /// Lists the custom group folders into customGroups and publishes an update. Throws
    /// presetStorageAccessFailed.
    void reloadCustomGroups();
    /// Lists a folder as the group's list and makes it the watched folder. Throws the listing
    /// error, changing nothing.
    void monitorSelectedGroupFolder(const QString& folder, const Group& group);
    /// Watches the group's folder (none for a factory group), then selects it and publishes an
    /// update. Throws the listing error (presetStorageAccessFailed), selecting nothing.
    void selectGroupWatchingFolder(const Group& group);
    /// A top-level factory file's starter entry (preset name, file) for a kind of unit: the
    /// file name's pieces between "_" are the name and the type word.
    static std::optional<std::pair<QString, QString>> factoryPresetEntry(const QString& file,
                                                                         VemoAudioUnitType type);
    /// The type word of a kind's starter files: "Instrument", "AudioEffect" or "MIDIEffect".
    static QString starterTypeWord(VemoAudioUnitType type);

    /// Runs an operation; a failure is published on the error subject instead of passed on,
    /// and the fallback returned.
    template <class F, class R = std::invoke_result_t<F>>
    requires(!std::is_void_v<R>) R performPublishingErrors(F&& operation, R fallback) {
        try {
            return std::forward<F>(operation)();
        } catch (const VemoError& error) {
            presetPublisher->sendError(error);
        } catch (const std::exception& error) {
            presetPublisher->sendError(VemoError::unexpectedError(error));
        }
        return fallback;
    }
    template <class F>
    requires std::is_void_v<std::invoke_result_t<F>>
    void performPublishingErrors(F&& operation) {
        performPublishingErrors(
            [&] {
                std::forward<F>(operation)();
                return true;
            },
            false);
    }

    // Documents.

    /// The document a preset file's bytes hold: JSON with an object at the top; none otherwise.
    static std::optional<QVariantMap> parseDocument(const QByteArray& bytes);
    /// The document of the current state; none when the unit or its parameter tree is gone.
    std::optional<QVariantMap> stateDictionary() const;
    /// Writes the current state as a preset of the selected group (User when a factory group
    /// is selected) and selects it. Throws presetSaveFailed or the listing error.
    void savePreset(const QString& name);
    /// Reads a preset file, applies it and selects it. Throws presetNotFound,
    /// presetAccessFailed, unexpectedPresetFormat, newerStateFormat or the listing error of a
    /// group switch.
    void loadPreset(const Path& path);
    /// Checks and migrates a document on the calling thread, then applies it on the main
    /// thread, returning once applied. The name only enters error texts (none: "audio unit
    /// state"). Throws unexpectedPresetFormat or newerStateFormat.
    void applyState(const QVariantMap& state, const std::optional<QString>& presetName = {});
    /// The main-thread part of applying: engine suspended, grid rebuilt, parameters set by key
    /// path, perform slots set, engine reset and resumed so the first segment jumps to the new
    /// values. Never fails.
    static void applyStateOnMainActor(PresetStateTarget& unit, const QVariantMap& state,
                                      const QMap<QString, QString>& parameters);
    /// How many documents (presets, full states) the store has applied to its unit so far. Any
    /// thread.
    uint64_t appliedStateCount() const { return appliedStates.load(std::memory_order_acquire); }
    /// Upgrades an older document in memory: restamped 13, versions 1 to 10 also rewritten
    /// step by step. None when a step misses a member it needs.
    static std::optional<QVariantMap> migrateState(QVariantMap state, int64_t fromVersion);
    /// The file for a preset name in a group (a custom group's folder, else the User folder),
    /// with " (2)", " (3)" ... added when makeUnique and the name is taken. None for a name
    /// that cannot be a file name.
    std::optional<QString> importURL(const QString& name, const Group& group,
                                     bool makeUnique) const;
    /// Copies a preset file to the temporary folder as "<name>.vemo", replacing an older copy.
    /// Throws presetExportFailed.
    QString exportCopy(const QString& file) const;

    // Preset and group operations.

    /// Throws groupCreateFailed.
    void createGroup(const QString& name);
    /// Only a custom group can be renamed, never onto an existing name. Throws
    /// groupRenameFailed or the listing error of the reselected group.
    void renameGroup(const Group& group, const QString& newName);
    /// A custom group's folder goes; the User group loses every preset; a factory group
    /// nothing. Throws groupDeleteFailed, userGroupDeleteAllFailed or the listing error of
    /// User.
    void deleteGroup(const Group& group);
    /// One atomic rename that replaces a preset of the new name; renaming to the same name does
    /// nothing. Starter and factory presets cannot be renamed. Throws presetNotFound or
    /// presetRenameFailed.
    void renamePreset(const Path& path, const QString& newName);
    /// Starter and factory presets cannot be deleted. Throws presetNotFound or
    /// presetDeleteFailed.
    void deletePreset(const Path& path);
    /// The temporary copy of a preset file. Throws presetNotFound or presetExportFailed.
    QString exportPreset(const Path& path);
    /// Temporary copies of every preset of a custom or the User group. Throws
    /// presetStorageAccessFailed, noPresetsToExport or presetExportFailed.
    QStringList presetURLsForExport(const Group& group);
    /// Copies one file opened from outside into the selected group (User when a factory group
    /// is selected) under a free name and loads it. A file that is not regular, is larger than
    /// maximumPresetFileSize or holds no JSON object is refused before anything is written.
    /// Throws presetImportFailed or the load's errors (the copy then stays).
    void importPresetFile(const QString& file);
    /// Copies files into a group under free names, stopping at the first file that cannot be
    /// copied or is refused as importPresetFile refuses it. Throws presetImportFailed.
    void importPresets(const QStringList& files, const Group& group);

    // The host's preset and full-state interfaces.

    /// Starter presets numbered 1 to n, then every factory group's presets named
    /// "<group> - <name>", numbered on.
    QList<AUAudioUnitPreset> factoryPresets() const;
    /// The User folder's presets numbered -1, -2, ... under their whole file names. Throws
    /// presetStorageAccessFailed.
    QList<AUAudioUnitPreset> listUserPresets() const;
    /// listUserPresets, failures published; empty on failure.
    QList<AUAudioUnitPreset> userPresets();
    /// Number 0 with the display text of the selected path.
    AUAudioUnitPreset currentPreset() const;
    /// Loads the preset the host chose; failures published.
    void setCurrentPreset(const std::optional<AUAudioUnitPreset>& preset);
    /// Loads a path; failures published.
    void selectPreset(const Path& path);
    /// Selects the User group and saves the current state there. Throws.
    void saveUserPreset(const AUAudioUnitPreset& preset);
    /// Deletes the User group's preset of that name. Throws.
    void deleteUserPreset(const AUAudioUnitPreset& preset);
    /// The document plus "presetName", "documentState" and the component codes; none when no
    /// document can be built.
    std::optional<QVariantMap> fullState() const;
    /// Applies a full state and selects it as a restored state. Throws.
    void restoreFullState(const std::optional<QVariantMap>& state);
    /// restoreFullState, failures published: a refused state changes nothing. The error
    /// published; none when the state was taken.
    std::optional<VemoError> setFullState(const std::optional<QVariantMap>& state);

    // Stepping through presets.

    void loadPreviousPreset();
    void loadNextPreset();
    /// Loads another preset of the selected group, chosen at random.
    void loadRandomPreset();
    /// Selects the nearest earlier group with presets (custom groups are passed over when
    /// leaving the factory groups); false when there is none.
    bool selectPreviousGroupWithPresets(const Group& from);
    /// Selects the nearest later group with presets (no group: start with User); false, with
    /// nothing selected, when there is none.
    bool selectNextGroupWithPresets(const std::optional<Group>& from);
    /// A uniform index in 0 ... count - 1; the system generator by default.
    void setRandomSource(std::function<qsizetype(qsizetype count)> source);

private:
    struct PreparedState {
        QVariantMap state;
        QMap<QString, QString> parameters;
    };

    /// Version test, migration and the parameters check. Throws.
    static PreparedState prepareState(const QVariantMap& state,
                                      const std::optional<QString>& presetName);
    void applyPrepared(const PreparedState& prepared);
    void finishRestoringFullState(const QVariantMap& state);

    /// The folder of a custom group or the User group; none for a factory group or a name that
    /// cannot be a folder.
    std::optional<QString> folderOf(const Group& group) const;
    /// A folder of the container listed as every operation lists it: links that lead out of the
    /// container are left out.
    std::optional<QFileInfoList> listContainerFolder(const QString& folder) const;
    void enterIntoSelectedList(const QString& name, const QString& file);
    /// Lists again the group of a preset whose file was renamed or removed: during a search the
    /// browser shows groups whose folders nobody watches. A listing failure is published.
    void relistGroupOf(const Path& path);
    /// Copies a preset file from outside into a group's folder under a free name; the new
    /// file's path, or none when the source is refused or the copy fails.
    std::optional<QString> importCopy(const QString& file, const Group& group) const;
    /// Whether the group's list holds the name and its entry is a regular file, not a link: the
    /// only entry a save or a rename may replace.
    bool isReplaceablePreset(const Group& group, const QString& name) const;
    std::optional<Group> previousGroup(const Group& from) const;
    std::optional<Group> nextGroup(const std::optional<Group>& from) const;
    bool hasPresets(const Group& group) const;

    VemoAudioUnitType unitType;
    QVariantMap componentCodes;
    mutable UserRawSetting<Group> selectedGroupSetting;
    Path selectedPath = Path::restoredState(QStringLiteral("Custom"));
    std::unique_ptr<Publisher> presetPublisher;
    std::vector<Group> customGroupList;
    std::vector<Group> factoryGroupList;
    std::shared_ptr<DocumentUIState> documentUIState;
    std::weak_ptr<PresetStateTarget> audioUnit;
    PresetList starterList;
    std::map<Group, PresetList> presets;
    /// The app-group container and the factory content: no listing reaches outside them.
    QString containerFolder;
    QString factoryFolder;
    QString userFolder;
    QString customFolder;
    std::unique_ptr<FolderMonitor> selectedMonitor;
    std::unique_ptr<FolderMonitor> customGroupsMonitor;
    std::optional<Path> lastPath;
    std::function<qsizetype(qsizetype)> randomSource;
    std::atomic<uint64_t> appliedStates{0};
};

} // namespace vemo
