// The side of the store that faces the host: its preset lists, the current preset, user presets
// and the full state. Hosts call from any thread; the work runs on the main thread.

#include "VemoLibrary/model/VariantValues.h"
#include "VemoLibrary/presets/MainThreadCall.h"
#include "VemoLibrary/presets/PresetManager.h"
#include "VemoLibrary/presets/PresetNames.h"

namespace vemo {

namespace {
const QString presetNameKey = QStringLiteral("presetName");
const QString documentStateKey = QStringLiteral("documentState");
const QString groupSeparator = QStringLiteral(" - ");
} // namespace

QList<AUAudioUnitPreset> PresetManager::factoryPresets() const {
    return callOnMainThread([this] {
        QList<AUAudioUnitPreset> result;
        int64_t number = 0;
        for (const auto& [name, file] : starterList) result.append({++number, name});
        for (const Group& group : factoryGroupList) {
            const PresetList* list = presetNames(group);
            if (!list) continue;
            for (const auto& [name, file] : *list)
                result.append({++number, group.name() + groupSeparator + name});
        }
        return result;
    });
}

QList<AUAudioUnitPreset> PresetManager::listUserPresets() const {
    return callOnMainThread([this] {
        const auto listing = listContainerFolder(userFolder);
        if (!listing) throw VemoError::presetStorageAccessFailed();
        // The whole file name: "Lead v1.2" must not become "Lead v1", which would name (and
        // delete) another preset.
        QList<AUAudioUnitPreset> result;
        int64_t number = 0;
        for (const QFileInfo& item : *listing) result.append({--number, item.fileName()});
        return result;
    });
}

QList<AUAudioUnitPreset> PresetManager::userPresets() {
    return callOnMainThread(
        [this] { return performPublishingErrors([this] { return listUserPresets(); }, {}); });
}

AUAudioUnitPreset PresetManager::currentPreset() const {
    return callOnMainThread([this] { return AUAudioUnitPreset{0, selectedPath.displayName()}; });
}

void PresetManager::setCurrentPreset(const std::optional<AUAudioUnitPreset>& preset) {
    if (!preset) return;
    callOnMainThread([this, &preset] {
        const QString& name = preset->name;
        const auto separator = name.indexOf(groupSeparator);
        Path path = Path::restoredState(name);
        if (preset->number < 0)
            path = Path::grouped(Group::user(), name);
        else if (preset->number > 0 && starterList.contains(name))
            path = Path::starterPreset(name);
        else if (preset->number > 0 && separator >= 0)
            path = Path::grouped(Group::factory(name.left(separator)),
                                 name.mid(separator + groupSeparator.size()));
        // Number 0 is the current preset as the unit reports it: a restored state, which has
        // no file and so publishes "Preset Not Found".
        selectPreset(path);
    });
}

void PresetManager::selectPreset(const Path& path) {
    performPublishingErrors([&] { loadPreset(path); });
}

void PresetManager::saveUserPreset(const AUAudioUnitPreset& preset) {
    callOnMainThread([this, &preset] {
        if (!presetnames::isValidName(preset.name)) throw VemoError::presetSaveFailed(preset.name);
        selectGroupWatchingFolder(Group::user());
        savePreset(preset.name);
    });
}

void PresetManager::deleteUserPreset(const AUAudioUnitPreset& preset) {
    callOnMainThread([this, &preset] { deletePreset(Path::grouped(Group::user(), preset.name)); });
}

std::optional<QVariantMap> PresetManager::fullState() const {
    return callOnMainThread([this]() -> std::optional<QVariantMap> {
        auto state = stateDictionary();
        if (!state) return std::nullopt;
        state->insert(presetNameKey, selectedPath.name());
        state->insert(documentStateKey, documentUIState->current());
        for (auto it = componentCodes.begin(); it != componentCodes.end(); ++it)
            state->insert(it.key(), *it);
        return state;
    });
}

void PresetManager::restoreFullState(const std::optional<QVariantMap>& state) {
    if (!state) throw VemoError::unexpectedPresetFormat(std::nullopt);
    // The checks and the migration run on the calling thread; the rest on the main thread.
    const PreparedState prepared = prepareState(*state, std::nullopt);
    callOnMainThread([&] {
        applyPrepared(prepared);
        finishRestoringFullState(*state);
    });
}

void PresetManager::finishRestoringFullState(const QVariantMap& state) {
    const auto name = stringValue(state.value(presetNameKey));
    selectedPath = Path::restoredState(name.value_or(QStringLiteral("Custom")));

    if (const auto uiState = dictionaryValue(state.value(documentStateKey))) {
        if (const DocumentUIState::Restore restore = documentUIState->restore) {
            documentUIState->restoreLater(restore, *uiState);
        } else {
            // The window applies it once it binds.
            documentUIState->initialState = *uiState;
        }
    }

    presetPublisher->sendUpdate();
    if (const auto unit = audioUnit.lock()) unit->triggerWorkaroundToParameterTreeRefreshIssue();
}

std::optional<VemoError> PresetManager::setFullState(const std::optional<QVariantMap>& state) {
    std::optional<VemoError> refusal;
    try {
        restoreFullState(state);
    } catch (const VemoError& error) {
        refusal = error;
    } catch (const std::exception& error) {
        refusal = VemoError::unexpectedError(error);
    }
    if (refusal) callOnMainThread([this, &refusal] { presetPublisher->sendError(*refusal); });
    return refusal;
}

} // namespace vemo
