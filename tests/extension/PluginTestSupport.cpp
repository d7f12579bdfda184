/*
 * Shared helpers for the plug-in's tests: a global test environment points the XDG folders and the
 * app-group variable at a temporary root before any test runs, and the fixture makes instances in
 * its own world. The other functions measure recorded audio, load bundle presets through lilv and
 * convert state texts to and from JSON. `expectPerformPortsShowTheSound` builds on the state
 * helpers and the instance's ports.
 */
#include "tests/extension/PluginTestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>
#include <QTemporaryDir>

#include <cmath>
#include <cstdlib>

namespace vemo::test {

namespace {

/// Every test process keeps its settings, presets and data in folders of its own, so the
/// plug-in never reads or writes the user's.
class IsolatedFolders : public ::testing::Environment {
public:
    // Runs once before the first test; each variable gets a subfolder of the root named after it,
    // overwriting any value the process inherited.
    void SetUp() override {
        // On failure the assertion returns from SetUp, so no variable is set.
        ASSERT_TRUE(root.isValid());
        for (const char* variable :
             {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "VEMO_APP_GROUP_CONTAINER"}) {
            const QString folder = root.filePath(QString::fromLatin1(variable));
            QDir().mkpath(folder);
            setenv(variable, folder.toUtf8().constData(), 1);
        }
        // Qt wants a private runtime folder (and says so when there is none).
        const QString runtime = root.filePath("runtime");
        QDir().mkpath(runtime);
        // Owner-only read, write and execute is what makes the folder private; the permissions are
        // set before the variable points at it.
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner);
        setenv("XDG_RUNTIME_DIR", runtime.toUtf8().constData(), 1);
    }

private:
    // Made when the environment is built and removed, with its contents, when the environment is
    // destroyed.
    QTemporaryDir root;
};

// The variable exists only so that the registration runs during static initialization, before main
// runs the tests; gtest takes ownership of the environment.
[[maybe_unused]] ::testing::Environment* const isolatedFolders =
    ::testing::AddGlobalTestEnvironment(new IsolatedFolders);

} // namespace

std::unique_ptr<LV2TestInstance> LV2PluginFixture::make(PluginKind kind, bool activated) {
    // EXPECT rather than ASSERT: an invalid instance is still returned, not activated, so callers
    // must check isValid themselves.
    auto instance = std::make_unique<LV2TestInstance>(world, kind, rate);
    EXPECT_TRUE(instance->isValid()) << toString(kind);
    if (activated && instance->isValid()) instance->activate();
    return instance;
}

void LV2PluginFixture::expectQuietLog() {
    // Each recorded line becomes its own non-fatal failure, and an empty log passes; the log
    // belongs to the world, so lines from every instance made in the test count.
    for (const std::string& line : world.log().lines()) ADD_FAILURE() << line;
}

std::vector<double> slice(const std::vector<float>& channel, std::size_t from, std::size_t count) {
    // Reading past the end would measure whatever lies beyond the recording.
    if (from > channel.size() || count > channel.size() - from) {
        // Comparing count with size - from cannot wrap around: with 100 frames, from 90 and count
        // 20 fails here, while from 100 and count 0 gives an empty slice.
        ADD_FAILURE() << "a slice of " << count << " from " << from << " runs past the "
                      << channel.size() << " recorded frames";
        return {};
    }
    return std::vector<double>(channel.begin() + static_cast<std::ptrdiff_t>(from),
                               channel.begin() + static_cast<std::ptrdiff_t>(from + count));
}

double peakOf(const std::vector<float>& channel) {
    double peak = 0.0;
    // An empty channel gives 0, and fmax returns the other argument when one is NaN, so NaN
    // samples do not raise the peak.
    for (const float x : channel) peak = std::fmax(peak, std::fabs(x));
    return peak;
}

bool allFinite(const std::vector<float>& channel) {
    for (const float x : channel)
        if (!std::isfinite(x)) return false;
    return true;
}

void expectPitch(const std::vector<double>& samples, double pitch, double sampleRate,
                 double selectivity) {
    // About 1.0595, so for 440 Hz the neighbours compared are about 466.2 Hz and 415.3 Hz; the
    // level must exceed 0.05 and be `selectivity` times each of them.
    const double semitone = std::pow(2.0, 1.0 / 12.0);
    const double level = toneAmplitude(samples, pitch, sampleRate);
    EXPECT_GT(level, 0.05) << pitch << " Hz";
    EXPECT_GT(level, selectivity * toneAmplitude(samples, pitch * semitone, sampleRate))
        << pitch << " Hz";
    EXPECT_GT(level, selectivity * toneAmplitude(samples, pitch / semitone, sampleRate))
        << pitch << " Hz";
}

double noteFrequency(int note) {
    // Note 69 gives 440 Hz; note 60 gives 440 × 2^(-9/12) ≈ 261.63 Hz.
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

std::string presetURI(PluginKind kind, const std::string& slug) {
    return pluginURI(kind) + "/preset/" + slug;
}

bool loadPreset(LV2TestWorld& world, LV2TestInstance& instance, const std::string& uri) {
    LilvNode* node = lilv_new_uri(world.world(), uri.c_str());
    // The preset's data must be loaded into the world before lilv can build a state from it.
    lilv_world_load_resource(world.world(), node);
    LilvState* state =
        lilv_state_new_from_world(world.world(), world.mapper().mapFeatureData(), node);
    lilv_node_free(node);
    if (state == nullptr) return false;
    instance.restore(state);
    lilv_state_free(state);
    return true;
}

QJsonObject stateObject(const std::string& text) {
    // Text that is not a JSON object yields an empty object.
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
}

std::string stateText(const QJsonObject& state) {
    return QJsonDocument(state).toJson(QJsonDocument::Compact).toStdString();
}

std::string parameterText(const QJsonObject& state, const std::string& keyPath) {
    // A missing key or a value that is not a string yields "".
    return state.value("parameters")
        .toObject()
        .value(QString::fromStdString(keyPath))
        .toString()
        .toStdString();
}

std::string performPortSymbol(int slot) {
    // Slot 0 gives "perform_1".
    return "perform_" + std::to_string(slot + 1);
}

namespace {

/// "key: before -> after" for each parameter whose text differs between two states.
std::string changedParameters(const QJsonObject& before, const QJsonObject& after) {
    const QJsonObject was = before["parameters"].toObject();
    const QJsonObject is = after["parameters"].toObject();
    // The keys of both states are used, so a parameter present on only one side is reported with
    // "" for the missing value.
    QStringList keys = was.keys() + is.keys();
    keys.removeDuplicates();
    std::string changes;
    for (const QString& key : keys)
        if (was.value(key) != is.value(key))
            changes += key.toStdString() + ": " + was.value(key).toString().toStdString() + " -> " +
                       is.value(key).toString().toStdString() + "; ";
    return changes;
}

} // namespace

void expectPerformPortsShowTheSound(LV2TestInstance& instance, const std::string& when) {
    SCOPED_TRACE(when);
    // The state is read only after a run, so it reflects what the plug-in has applied so far.
    instance.run(64);
    const QJsonObject state = stateObject(instance.stateText());
    const QJsonArray slots = state["perform"].toArray();
    const QJsonObject parameters = state["parameters"].toObject();
    for (int slot = 0; slot < 8; ++slot) {
        const std::string symbol = performPortSymbol(slot);
        // A slot past the end of the array reads as Undefined, so its key path is empty and it
        // counts as an empty slot.
        const QString keyPath = slots.at(slot).toObject().value("KeyPath").toString();
        const float port = instance.control(symbol);
        if (keyPath.isEmpty() || !parameters.contains(keyPath)) {
            EXPECT_EQ(port, 0.0f) << symbol << ": the port of an empty slot rests at 0";
            continue;
        }
        // A hair towards the middle, then back to where the port stood.
        instance.setControl(symbol, port < 0.5f ? port + 0.01f : port - 0.01f);
        instance.run(64);
        instance.setControl(symbol, port);
        instance.run(64);
        const QJsonObject after = stateObject(instance.stateText());
        EXPECT_EQ(changedParameters(state, after), "")
            << symbol << " stood at " << port << " for " << keyPath.toStdString();
        // This compares the whole object, lanes and perform slots included, not just the
        // parameters.
        EXPECT_TRUE(after == state) << symbol << ": nothing else moved either";
    }
}

QJsonObject transposerState(const QJsonObject& base, double semitones) {
    // Keys of the base other than those replaced below are kept; the semitones are written with
    // one decimal, so 3 becomes "3.0".
    QJsonObject state = base;
    const QJsonObject module{{"displayName", "Transposer"},
                             {"identifier", "Transposer"},
                             {"isExpanded", true},
                             {"type", "Transposer"}};
    const QJsonObject lane{{"input", QJsonObject{{"index", 0}, {"type", "External"}}},
                           {"output", QJsonObject{{"index", 0}, {"type", "External"}}},
                           {"isExpanded", true},
                           {"modules", QJsonArray{module}},
                           {"type", "MIDI"}};
    state["lanes"] = QJsonArray{lane};
    state["modulations"] = QJsonObject{};
    state["parameters"] = QJsonObject{{"Transposer.On", "On"},
                                      {"Transposer.Semitones", QString::number(semitones, 'f', 1)}};
    state["perform"] = QJsonArray{QJsonObject{}, QJsonObject{}, QJsonObject{}, QJsonObject{},
                                  QJsonObject{}, QJsonObject{}, QJsonObject{}, QJsonObject{}};
    state["presetName"] = "Transposer";
    return state;
}

} // namespace vemo::test
