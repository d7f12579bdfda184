// Upgrading documents written by earlier releases (versions 1 to 10) to the current form.

#include "VemoLibrary/model/VariantValues.h"
#include "VemoLibrary/presets/PresetManager.h"

#include <charconv>

namespace vemo {

namespace {

const QString parametersKey = QStringLiteral("parameters");
const QString lanesKey = QStringLiteral("lanes");
const QString modulesKey = QStringLiteral("modules");
const QString typeKey = QStringLiteral("type");

using Parameters = QVariantMap;

/// "parameters" as an object, or none.
std::optional<Parameters> parametersOf(const QVariantMap& state) {
    return dictionaryValue(state.value(parametersKey));
}

/// "lanes" as an array whose every element is an object, or none.
std::optional<QList<QVariantMap>> lanesOf(const QVariantMap& state) {
    const auto array = arrayValue(state.value(lanesKey));
    if (!array) return std::nullopt;
    QList<QVariantMap> lanes;
    for (const QVariant& element : *array) {
        auto lane = dictionaryValue(element);
        if (!lane) return std::nullopt;
        lanes.append(std::move(*lane));
    }
    return lanes;
}

/// Renames module types in every lane whose "modules" is an array of objects; other lanes and
/// modules without a text "type" pass unchanged. False when "lanes" is not an array of objects.
bool renameModuleTypes(QVariantMap& state, const QMap<QString, QString>& renames) {
    auto lanes = lanesOf(state);
    if (!lanes) return false;
    QVariantList rebuilt;
    for (QVariantMap& lane : *lanes) {
        const auto modules = arrayValue(lane.value(modulesKey));
        QVariantList renamed;
        bool allObjects = modules.has_value();
        for (const QVariant& element : modules.value_or(QVariantList{})) {
            auto module = dictionaryValue(element);
            if (!module) {
                allObjects = false;
                break;
            }
            const auto type = stringValue(module->value(typeKey));
            if (type && renames.contains(*type)) module->insert(typeKey, renames.value(*type));
            renamed.append(*module);
        }
        if (allObjects) lane.insert(modulesKey, renamed);
        rebuilt.append(lane);
    }
    state.insert(lanesKey, rebuilt);
    return true;
}

/// Rewrites the text values of the members whose keys begin and end as given.
void replaceTexts(Parameters& parameters, const QString& prefix, const QString& suffix,
                  const QMap<QString, QString>& replacements) {
    for (auto it = parameters.begin(); it != parameters.end(); ++it) {
        if (!it.key().startsWith(prefix) || !it.key().endsWith(suffix)) continue;
        const auto text = stringValue(*it);
        if (text && replacements.contains(*text)) *it = replacements.value(*text);
    }
}

/// An optional sign followed by decimal digits, as a 64-bit integer.
std::optional<int64_t> wholeNumber(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    if (text.size() != bytes.size()) return std::nullopt;
    const char* first = bytes.constData();
    const char* last = first + bytes.size();
    const bool negative = first != last && *first == '-';
    if (first != last && (*first == '+' || *first == '-')) ++first;
    if (first == last || *first < '0' || *first > '9') return std::nullopt;
    uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(first, last, magnitude);
    if (error != std::errc() || end != last) return std::nullopt;
    if (magnitude > (negative ? uint64_t{1} << 63 : uint64_t{INT64_MAX})) return std::nullopt;
    return negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
}

// The steps, each for the documents from its entry version on.

/// Version 1: the MIDI Source's input names.
bool stepA(QVariantMap& state) {
    auto parameters = parametersOf(state);
    if (!parameters) return false;
    replaceTexts(*parameters, QStringLiteral("MIDISource"), QStringLiteral(".Input"),
                 {{QStringLiteral("Mod Wheel"), QStringLiteral("CC1: Modulation Wheel")},
                  {QStringLiteral("Random"), QStringLiteral("Random on Note-on")}});
    state.insert(parametersKey, *parameters);
    return true;
}

/// Versions 2 and 3: the MIDI Logger's old type name.
bool stepB(QVariantMap& state) {
    return renameModuleTypes(state, {{QStringLiteral("Logger"), QStringLiteral("MIDILogger")}});
}

/// Versions 4 and 5: documents without voice settings played one voice.
bool stepC(QVariantMap& state) {
    state.insert(QStringLiteral("polyphony"),
                 QVariantMap{{QStringLiteral("voices"), 1},
                             {QStringLiteral("priorityRule"), QStringLiteral("Newest")},
                             {QStringLiteral("sameNoteRule"), QStringLiteral("Reuse Voice")}});
    return true;
}

/// Version 6: the Balance and VA Filter's old type names, and sync values as fractions.
bool stepD(QVariantMap& state) {
    if (!renameModuleTypes(state, {{QStringLiteral("Panner"), QStringLiteral("Balance")},
                                   {QStringLiteral("Filter"), QStringLiteral("VAFilter")}}))
        return false;
    const auto texts = textDictionaryValue(state.value(parametersKey));
    if (!texts) return false;
    Parameters parameters;
    for (auto it = texts->begin(); it != texts->end(); ++it) {
        QString value = *it;
        if (it.key().endsWith(QStringLiteral(".Sync"))) {
            if (const auto number = wholeNumber(value))
                value = QString::number(*number) + QStringLiteral("/1");
        }
        parameters.insert(it.key(), value);
    }
    state.insert(parametersKey, parameters);
    return true;
}

/// Versions 7 and 8: capitalised note event names.
bool stepE(QVariantMap& state) {
    auto parameters = parametersOf(state);
    if (!parameters) return false;
    replaceTexts(*parameters, QStringLiteral("MIDISource"), QStringLiteral(".Input"),
                 {{QStringLiteral("Random on Note-on"), QStringLiteral("Random on Note-On")}});
    replaceTexts(*parameters, QStringLiteral("NoteLength"), QStringLiteral(".Trigger"),
                 {{QStringLiteral("Note-on"), QStringLiteral("Note-On")},
                  {QStringLiteral("Note-off"), QStringLiteral("Note-Off")}});
    state.insert(parametersKey, *parameters);
    return true;
}

/// Versions 9 and 10: ".Smoothing" became ".Smooth".
bool stepF(QVariantMap& state) {
    auto parameters = parametersOf(state);
    if (!parameters) return false;
    const QString suffix = QStringLiteral(".Smoothing");
    const QStringList keys = parameters->keys();
    for (const QString& key : keys) {
        if (!key.endsWith(suffix)) continue;
        const QVariant value = parameters->take(key);
        parameters->insert(key.chopped(3), value);
    }
    state.insert(parametersKey, *parameters);
    return true;
}

struct MigrationStep {
    /// The step runs for documents of this version and every older one.
    int64_t lastVersion;
    bool (*run)(QVariantMap&);
};

constexpr MigrationStep migrationSteps[] = {
    {1, stepA}, {3, stepB}, {5, stepC}, {6, stepD}, {8, stepE}, {10, stepF},
};

} // namespace

std::optional<QVariantMap> PresetManager::migrateState(QVariantMap state, int64_t fromVersion) {
    state.insert(QStringLiteral("version"), QVariant::fromValue<int>(currentVersion));
    if (fromVersion < 1 || fromVersion > 10) return state;
    for (const MigrationStep& step : migrationSteps) {
        if (fromVersion > step.lastVersion) continue;
        if (!step.run(state)) return std::nullopt;
    }
    return state;
}

} // namespace vemo
