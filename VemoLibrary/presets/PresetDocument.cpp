// The preset document: building, saving, loading and applying it, and the file helpers of
// import and export.

#include "VemoLibrary/model/FileAccess.h"
#include "VemoLibrary/model/TextConstants.h"
#include "VemoLibrary/model/VariantValues.h"
#include "VemoLibrary/presets/MainThreadCall.h"
#include "VemoLibrary/presets/PresetManager.h"
#include "VemoLibrary/presets/PresetNames.h"
#include "core/engine/DSPKernel.h"
#include "platform/audiounit/model/AUParameterTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace vemo {

namespace {

const QString versionKey = QStringLiteral("version");
const QString audioUnitKey = QStringLiteral("audioUnit");
const QString unitParametersKey = QStringLiteral("parameters");
const QString performKey = QStringLiteral("perform");

/// Module parameters live at module address 1 and up, in the upper 32 bits; below are the
/// reserved parameters that pad the tree.
constexpr AUParameterAddress firstModuleParameterAddress = AUParameterAddress{1} << 32;

/// The folder of this process's export copies, inside the temporary folder: made on first use,
/// open to its owner only, so that no other user can take a copy's name first or read it, and
/// removed with every copy in it when the process ends. Made anew when it is gone (a cleaner of
/// the temporary folder) or the temporary folder moved. Empty when it cannot be made.
QString exportFolder() {
    static std::unique_ptr<QTemporaryDir> folder;
    const QString temporary = QFileInfo(QDir::tempPath()).absoluteFilePath();
    if (!folder || !QFileInfo(folder->path()).isDir() ||
        QFileInfo(folder->path()).absolutePath() != temporary) {
        folder = std::make_unique<QTemporaryDir>(temporary + QStringLiteral("/vemo-export-XXXXXX"));
        if (!folder->isValid()) {
            folder.reset();
            return {};
        }
    }
    return folder->path();
}

} // namespace

std::optional<QVariantMap> PresetManager::parseDocument(const QByteArray& bytes) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    return document.object().toVariantMap();
}

std::optional<QVariantMap> PresetManager::stateDictionary() const {
    const auto unit = audioUnit.lock();
    if (!unit) return std::nullopt;
    const auto tree = unit->parameterTree();
    if (!tree) return std::nullopt;

    QVariantMap state;
    state.insert(versionKey, QVariant::fromValue<int>(currentVersion));
    state.insert(audioUnitKey, TextConstants::branding);
    unit->saveState(state);

    QVariantMap parameters;
    for (const auto& parameter : tree->parameters()) {
        if (parameter->address() < firstModuleParameterAddress) continue;
        // Of two parameters with one key path the first in tree order gives the value.
        const QString keyPath = parameter->keyPath();
        if (parameters.contains(keyPath)) continue;
        parameters.insert(keyPath, parameter->stateValue().value_or(QString()));
    }
    state.insert(unitParametersKey, parameters);
    state.insert(performKey, unit->performParameters().stateArray());
    return state;
}

void PresetManager::savePreset(const QString& name) {
    if (!presetnames::isValidName(name)) throw VemoError::presetSaveFailed(name);
    if (selectedGroup().isFactory()) selectGroupWatchingFolder(Group::user());

    const auto folder = folderOf(selectedGroup());
    const auto file = folder ? presetnames::childPath(*folder, name) : std::nullopt;
    if (!file) throw VemoError::presetSaveFailed(name);
    // Only a preset of the list is replaced (the browser asked about it first), never through a
    // link: a file the list does not hold yet, a link, a folder or a pipe of that name is not
    // the user's preset to write over.
    if (fileaccess::entryExists(*file) && !isReplaceablePreset(selectedGroup(), name))
        throw VemoError::presetSaveFailed(name);
    const auto state = stateDictionary();
    if (!state) throw VemoError::presetSaveFailed(name);
    const QByteArray json =
        QJsonDocument(QJsonObject::fromVariantMap(*state)).toJson(QJsonDocument::Indented);
    // What is saved must load again: a document larger than a load reads is refused here, not
    // found unreadable later.
    if (json.size() > maximumPresetFileSize) throw VemoError::presetSaveFailed(name);

    // Written aside and renamed over the target: a reader never sees half a file, and a failed
    // write (a full disk) leaves the old preset.
    if (!fileaccess::writeFileAtomically(*file, json)) throw VemoError::presetSaveFailed(name);

    enterIntoSelectedList(name, *file);
    selectedPath = Path::grouped(selectedGroup(), name);
    presetPublisher->sendUpdate();
}

void PresetManager::loadPreset(const Path& path) {
    if (path.isGrouped() && *path.group() != selectedGroup())
        selectGroupWatchingFolder(*path.group());

    const auto file = url(path);
    if (!file) throw VemoError::presetNotFound(path.name());
    const fileaccess::BoundedRead read = fileaccess::readBoundedFile(*file, maximumPresetFileSize);
    if (!read) throw VemoError::presetAccessFailed(path.name());
    const auto document = parseDocument(read.bytes);
    if (!document) throw VemoError::unexpectedPresetFormat(path.name());

    applyState(*document, path.name());
    selectedPath = path;
    presetPublisher->sendUpdate();
}

PresetManager::PreparedState PresetManager::prepareState(const QVariantMap& state,
                                                         const std::optional<QString>& presetName) {
    const auto version = state.isEmpty() ? std::nullopt : integerValue(state.value(versionKey));
    if (!version) throw VemoError::unexpectedPresetFormat(presetName);
    if (*version > currentVersion) throw VemoError::newerStateFormat(presetName);
    auto migrated = migrateState(state, *version);
    if (!migrated || migrated->isEmpty()) throw VemoError::unexpectedPresetFormat(presetName);
    auto parameters = textDictionaryValue(migrated->value(unitParametersKey));
    if (!parameters) throw VemoError::unexpectedPresetFormat(presetName);
    return {std::move(*migrated), std::move(*parameters)};
}

void PresetManager::applyState(const QVariantMap& state, const std::optional<QString>& presetName) {
    applyPrepared(prepareState(state, presetName));
}

void PresetManager::applyPrepared(const PreparedState& prepared) {
    const auto unit = audioUnit.lock();
    if (!unit) return;
    callOnMainThread([&] { applyStateOnMainActor(*unit, prepared.state, prepared.parameters); });
    appliedStates.fetch_add(1, std::memory_order_release);
}

void PresetManager::applyStateOnMainActor(PresetStateTarget& unit, const QVariantMap& state,
                                          const QMap<QString, QString>& parameters) {
    // The render thread only advances its clocks until the new graph is complete, then its first
    // segment takes the loaded values at once instead of ramping to them.
    std::optional<DSPKernel::LoadGuard> load;
    if (DSPKernel* kernel = unit.kernel()) load.emplace(*kernel);

    unit.loadState(state);

    if (const auto tree = unit.parameterTree()) {
        QHash<QString, AUParameter*> byKeyPath;
        for (const auto& parameter : tree->parameters()) {
            const QString keyPath = parameter->keyPath();
            if (!byKeyPath.contains(keyPath)) byKeyPath.insert(keyPath, parameter.get());
        }
        for (auto it = parameters.begin(); it != parameters.end(); ++it) {
            if (AUParameter* parameter = byKeyPath.value(it.key())) parameter->setStateValue(*it);
        }

        PerformParameters perform = unit.performParameters();
        if (const auto entries = PerformParameters::stateEntries(state.value(performKey)))
            perform.update(*entries);
        else
            perform = PerformParameters{};
        unit.setPerformParameters(perform);
    }

    unit.reset();
}

std::optional<QString> PresetManager::importURL(const QString& name, const Group& group,
                                                bool makeUnique) const {
    const Group receiving = group.isCustom() ? group : Group::user();
    const auto folder = folderOf(receiving);
    if (!folder || !presetnames::isValidName(name)) return std::nullopt;
    const PresetList* list = presetNames(receiving);
    // A file already on disk counts as taken too, even before the folder monitor lists it, and
    // so does a link that leads nowhere.
    const auto isTaken = [&](const QString& candidate) {
        const QFileInfo entry(*folder + QLatin1Char('/') + candidate);
        return (list && list->contains(candidate)) || entry.exists() || entry.isSymLink();
    };
    QString candidate = name;
    for (int number = 2; makeUnique && isTaken(candidate); ++number)
        candidate = name + QStringLiteral(" (%1)").arg(number);
    return presetnames::childPath(*folder, candidate);
}

QString PresetManager::exportCopy(const QString& file) const {
    const QString folder = exportFolder();
    const fileaccess::BoundedRead read = fileaccess::readBoundedFile(file, maximumPresetFileSize);
    const QString destination =
        folder + QLatin1Char('/') + QFileInfo(file).fileName() + QStringLiteral(".vemo");
    // A copy of the bytes, not of the file: a read-only resource gives a writable copy.
    if (folder.isEmpty() || !read || !fileaccess::writeFileAtomically(destination, read.bytes)) {
        const Group group = selectedGroup();
        throw VemoError::presetExportFailed(file, group.displayName());
    }
    return destination;
}

} // namespace vemo
