/*
 * Builds and keeps up to date the store's listings. The constructor resolves the container,
 * creates the User and custom group folders, lists the factory content into starter presets and
 * ordered factory groups, lists the custom groups and the User folder, and restores the remembered
 * selected group, falling back to User. The `presets` map holds a name-to-file list for each
 * group, and url, selectedGroupPresetNames, hasPresets and isReplaceablePreset read it. Container
 * folders are listed with the container as their bound and factory folders with the factory
 * folder, and folder monitors list them again when they change.
 */
#include "VemoLibrary/presets/PresetManager.h"

#include "VemoLibrary/presets/PresetNames.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <algorithm>
#include <system_error>

namespace vemo {

using presetnames::childPath;
using presetnames::listFolder;
using presetnames::nameLess;

namespace {

// The application data folder is named after the maker and the product, whatever process the
// plug-in runs in.
const QString containerOrganisation = QStringLiteral("Tovrin");
const QString containerApplication = QStringLiteral("Vemo");
const char* const containerVariable = "VEMO_APP_GROUP_CONTAINER";

// The settings key under which the selected group's raw value persists. The constructor registers
// User as its default.
const QString selectedGroupKey = QStringLiteral("PresetManager.selectedGroup");
/// A factory folder of this name holds test content and is never a group.
const QString testGroupName = QStringLiteral("Test");

/// a before b in the factory group order: listed names by position, listed before unlisted,
/// unlisted by name.
bool factoryGroupLess(const QString& a, const QString& b) {
    // A strict weak order, so stable_sort can use it. For example, "Leads" (position 1) comes
    // before "Bass" (position 3), both come before an unlisted "Ambient", and two unlisted names
    // compare by nameLess.
    const QStringList& order = PresetManager::factoryGroupOrder();
    const qsizetype ia = order.indexOf(a), ib = order.indexOf(b);
    if (ia >= 0 && ib >= 0) return ia < ib;
    if (ia >= 0) return true;
    if (ib >= 0) return false;
    return nameLess(a, b);
}

void createFolder(const QString& folder) {
    std::error_code error;
    // A folder that already exists is not an error. The error_code form avoids a filesystem
    // exception, and any failure becomes a VemoError.
    std::filesystem::create_directories(presetnames::fileSystemPath(folder), error);
    if (error) throw VemoError::unexpectedError(QString::fromStdString(error.message()));
}

qsizetype systemRandomIndex(qsizetype count) {
    // Yields a value from 0 to count - 1, which is the contract setRandomSource documents.
    return static_cast<qsizetype>(QRandomGenerator::global()->bounded(static_cast<qint64>(count)));
}

} // namespace

const QStringList& PresetManager::factoryGroupOrder() {
    // Built once on first use. "Test" ends the order, but the constructor skips a factory folder
    // of that name, so it never ranks a listed group.
    static const QStringList order{QStringLiteral("Synth"),
                                   QStringLiteral("Leads"),
                                   QStringLiteral("Keys"),
                                   QStringLiteral("Bass"),
                                   QStringLiteral("Pads"),
                                   QStringLiteral("Drums"),
                                   QStringLiteral("Synth FX"),
                                   QStringLiteral("Audio FX"),
                                   QStringLiteral("MIDI FX"),
                                   QStringLiteral("Vemo Lab"),
                                   testGroupName};
    return order;
}

std::optional<QString> PresetManager::defaultContainer() {
    // A non-empty environment value wins over the platform folder. An empty value counts as unset.
    const QString overridden = qEnvironmentVariable(containerVariable);
    if (!overridden.isEmpty()) return overridden;
    // When the platform names no data folder, the result is none and the constructor throws
    // presetStorageAccessFailed.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty()) return std::nullopt;
    return data + QLatin1Char('/') + containerOrganisation + QLatin1Char('/') +
           containerApplication;
}

PresetManager::PresetManager(VemoAudioUnitType type,
                             const AudioComponentDescription& componentDescription,
                             Locations locations)
    : unitType(type), selectedGroupSetting(selectedGroupKey, Group::user()),
      presetPublisher(std::make_unique<Publisher>()),
      documentUIState(std::make_shared<DocumentUIState>(DocumentUIState::windowDefaults(
          componentDescription.componentSubType == appComponentSubType))),
      randomSource(systemRandomIndex) {
    componentCodes = {
        {QStringLiteral("type"), QVariant::fromValue<uint>(componentDescription.componentType)},
        {QStringLiteral("subtype"),
         QVariant::fromValue<uint>(componentDescription.componentSubType)},
        {QStringLiteral("manufacturer"),
         QVariant::fromValue<uint>(componentDescription.componentManufacturer)}};

    // An explicit container is used even when empty. In that case the check below throws rather
    // than falling back to the default.
    const std::optional<QString> container =
        locations.container ? locations.container : defaultContainer();
    if (!container || container->isEmpty()) throw VemoError::presetStorageAccessFailed();

    containerFolder = *container;
    factoryFolder = locations.factoryPresets;
    userFolder = *container + QStringLiteral("/UserPresets");
    customFolder = *container + QStringLiteral("/CustomPresetGroups");
    // Created before any listing, so a first launch lists empty folders instead of failing.
    createFolder(userFolder);
    createFolder(customFolder);

    const auto factoryListing = listFolder(factoryFolder, factoryFolder);
    // An unreadable factory root becomes unexpectedError that carries the storage failure's text.
    if (!factoryListing)
        throw VemoError::unexpectedError(VemoError::presetStorageAccessFailed().message());
    std::vector<std::pair<QString, QString>> starters;
    QStringList groupNames;
    for (const QFileInfo& item : *factoryListing) {
        // A top-level file becomes a starter only when its type word matches this unit's kind. Any
        // other file is skipped without error.
        if (!item.isDir()) {
            if (auto entry = factoryPresetEntry(item.filePath(), type))
                starters.push_back(std::move(*entry));
            continue;
        }
        if (item.fileName() == testGroupName) continue;
        // Each factory group is listed up front, so factory lists exist before any selection. A
        // listing failure becomes unexpectedError.
        try {
            presetFiles(Group::factory(item.fileName()), item.filePath());
        } catch (const VemoError& error) {
            throw VemoError::unexpectedError(error.message());
        }
        groupNames.append(item.fileName());
    }
    std::stable_sort(starters.begin(), starters.end(),
                     [](const auto& a, const auto& b) { return nameLess(a.first, b.first); });
    for (auto& [name, file] : starters) starterList.insertOrAssign(name, file);
    std::stable_sort(groupNames.begin(), groupNames.end(), factoryGroupLess);
    for (const QString& name : groupNames) factoryGroupList.push_back(Group::factory(name));
    // Without any factory preset, stepping forward simply stops at the last listed preset.
    for (auto group = factoryGroupList.rbegin(); group != factoryGroupList.rend(); ++group) {
        const PresetList* list = presetNames(*group);
        if (list && !list->isEmpty()) {
            lastPath = Path::grouped(*group, list->back().first);
            break;
        }
    }

    reloadCustomGroups();
    // The callback has no caller to throw to, so reload failures are published.
    customGroupsMonitor = std::make_unique<FolderMonitor>(customFolder, [this] {
        performPublishingErrors([this] { reloadCustomGroups(); });
        // A selected group's folder deleted and made anew is watched again.
        if (selectedMonitor) selectedMonitor->rewatch();
    });

    // Every User and custom group is listed now, so groups whose folders nobody watches still have
    // lists.
    presetFiles(Group::user(), userFolder);
    for (const Group& group : customGroupList)
        presetFiles(group, customFolder + QLatin1Char('/') + group.name());

    const Group remembered = selectedGroup();
    const auto listed = [&](const std::vector<Group>& groups) {
        return std::find(groups.begin(), groups.end(), remembered) != groups.end();
    };
    // A remembered custom group whose folder is gone, or a factory group no longer shipped, falls
    // back to User. A factory group has no folderOf result, so no monitor is made for it.
    const bool exists = remembered.isUser() || (remembered.isCustom() && listed(customGroupList)) ||
                        (remembered.isFactory() && listed(factoryGroupList));
    if (exists) {
        if (const auto folder = folderOf(remembered))
            monitorSelectedGroupFolder(*folder, remembered);
        setSelectedGroup(remembered);
    } else {
        monitorSelectedGroupFolder(userFolder, Group::user());
        setSelectedGroup(Group::user());
    }
    // One update is sent after every list and the selection are in place.
    presetPublisher->sendUpdate();
}

PresetManager::PresetManager(VemoAudioUnitType type,
                             const AudioComponentDescription& componentDescription)
    : PresetManager(type, componentDescription, Locations{}) {}

PresetManager::~PresetManager() = default;

PresetManager::Group PresetManager::selectedGroup() const {
    return selectedGroupSetting.wrappedValue();
}

void PresetManager::setSelectedGroup(const Group& group) {
    selectedGroupSetting.setWrappedValue(group);
}

const PresetManager::PresetList* PresetManager::presetNames(const Group& group) const {
    // `presets` is ordered by the groups' raw values through operator<.
    const auto found = presets.find(group);
    return found == presets.end() ? nullptr : &found->second;
}

std::optional<QString> PresetManager::url(const Path& path) const {
    const QString* file = nullptr;
    switch (path.kind()) {
    // A restored state has no file, so it yields none.
    case Path::Kind::restoredState:
        break;
    case Path::Kind::starterPreset:
        file = starterList.find(path.name());
        break;
    case Path::Kind::grouped:
        if (const PresetList* list = presetNames(*path.group())) file = list->find(path.name());
        break;
    }
    if (!file) return std::nullopt;
    return *file;
}

QStringList PresetManager::selectedGroupPresetNames() const {
    QStringList names;
    if (const PresetList* list = presetNames(selectedGroup()))
        for (const auto& [name, file] : *list) names.append(name);
    return names;
}

void PresetManager::presetFiles(const Group& group, const QString& folder) {
    // Factory groups are listed within the factory content and all others within the container,
    // where links leading out of it are left out.
    const auto listing =
        group.isFactory() ? listFolder(folder, factoryFolder) : listContainerFolder(folder);
    if (!listing) throw VemoError::presetStorageAccessFailed();
    PresetList list;
    for (const QFileInfo& item : *listing) list.insertOrAssign(item.fileName(), item.filePath());
    // Reached only after a successful listing, so a failure leaves the previous list untouched.
    // Otherwise the whole list is replaced.
    presets.insert_or_assign(group, std::move(list));
}

void PresetManager::reloadCustomGroups() {
    const auto listing = listContainerFolder(customFolder);
    if (!listing) throw VemoError::presetStorageAccessFailed();
    // Cleared only once the listing has succeeded, so a failed reload keeps the old groups.
    customGroupList.clear();
    for (const QFileInfo& item : *listing)
        if (item.isDir()) customGroupList.push_back(Group::custom(item.fileName()));
    presetPublisher->sendUpdate();
}

void PresetManager::monitorSelectedGroupFolder(const QString& folder, const Group& group) {
    // Listing first means a failure throws before the old monitor is replaced. Replacing the
    // unique_ptr destroys the previous monitor.
    presetFiles(group, folder);
    // Group and folder are captured by value, so the monitor lists again the folder it was made
    // for.
    selectedMonitor = std::make_unique<FolderMonitor>(folder, [this, group, folder] {
        performPublishingErrors([&] {
            presetFiles(group, folder);
            presetPublisher->sendUpdate();
        });
    });
}

QString PresetManager::starterTypeWord(VemoAudioUnitType type) {
    switch (type) {
    case VemoAudioUnitType::instrument:
        return QStringLiteral("Instrument");
    case VemoAudioUnitType::audioEffect:
        return QStringLiteral("AudioEffect");
    case VemoAudioUnitType::midiEffect:
        break;
    }
    // The midiEffect case, and any value outside the switch, gives "MIDIEffect".
    return QStringLiteral("MIDIEffect");
}

std::optional<std::pair<QString, QString>>
PresetManager::factoryPresetEntry(const QString& file, VemoAudioUnitType type) {
    // Empty pieces are dropped. For example, "_Lead_Instrument_x" gives ["Lead", "Instrument",
    // "x"], which is entry ("Lead", file) for an instrument, and "Lead.json" gives one piece, so
    // none.
    const QStringList pieces =
        QFileInfo(file).fileName().split(QLatin1Char('_'), Qt::SkipEmptyParts);
    if (pieces.size() < 2 || pieces[1] != starterTypeWord(type)) return std::nullopt;
    return std::pair{pieces[0], file};
}

std::optional<QString> PresetManager::folderOf(const Group& group) const {
    switch (group.kind()) {
    case Group::Kind::custom:
        // The custom name goes through childPath, which can give none for a name that cannot be a
        // folder.
        return childPath(customFolder, group.name());
    case Group::Kind::user:
        return userFolder;
    case Group::Kind::factory:
        break;
    }
    return std::nullopt;
}

std::optional<QFileInfoList> PresetManager::listContainerFolder(const QString& folder) const {
    return listFolder(folder, containerFolder);
}

void PresetManager::selectGroupWatchingFolder(const Group& group) {
    // A factory selection keeps no monitor, so selectedGroupMonitor() becomes null.
    if (group.isFactory()) {
        // Factory folders never change.
        selectedMonitor.reset();
    } else {
        const auto folder = folderOf(group);
        // Throws before anything is selected.
        if (!folder) throw VemoError::presetStorageAccessFailed();
        monitorSelectedGroupFolder(*folder, group);
    }
    // The selection changes only after the folder was listed and watched.
    setSelectedGroup(group);
    presetPublisher->sendUpdate();
}

void PresetManager::enterIntoSelectedList(const QString& name, const QString& file) {
    // If the selected group has no list, the entry is not recorded anywhere.
    const auto found = presets.find(selectedGroup());
    if (found != presets.end()) found->second.insertOrAssign(name, file);
}

void PresetManager::relistGroupOf(const Path& path) {
    // Starter presets and restored states have no group list to refresh. A factory group gets no
    // folderOf result and is also left alone.
    if (!path.isGrouped()) return;
    const Group& group = *path.group();
    if (const auto folder = folderOf(group))
        performPublishingErrors([&] { presetFiles(group, *folder); });
}

bool PresetManager::hasPresets(const Group& group) const {
    const PresetList* list = presetNames(group);
    return list && !list->isEmpty();
}

bool PresetManager::isReplaceablePreset(const Group& group, const QString& name) const {
    const PresetList* list = presetNames(group);
    const QString* file = list ? list->find(name) : nullptr;
    if (!file) return false;
    const QFileInfo entry(*file);
    // isSymLink is tested first because isFile follows links, so a link to a regular file would
    // otherwise count as replaceable.
    return !entry.isSymLink() && entry.isFile();
}

void PresetManager::setRandomSource(std::function<qsizetype(qsizetype)> source) {
    // An empty function restores the system generator.
    randomSource = source ? std::move(source) : systemRandomIndex;
}

} // namespace vemo
