// Feeds any bytes to the unit as a preset document, the two ways documents arrive from outside:
// as the full state a host restores and as a preset file the user loads. A unit of each kind
// takes the document, then plays a chord for a few buffers. Whatever the bytes, nothing may
// crash or trip a sanitizer, every sample must stay finite, and the state saved afterwards must
// read back as a document.
//
// Built as a libFuzzer target by scripts/fuzz (clang), and into the replay of the saved findings
// that every build runs as a test.

#include "VemoLibrary/settings/SettingsStore.h"
#include "VemoLibrary/unit/VemoAudioUnit.h"
#include "tests/support/RenderHarness.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace vemo {
namespace {

using Group = PresetManager::Group;
using Path = PresetManager::Path;

/// A low rate: delay lines hold up to 12 seconds and are cleared whenever a module is made, which
/// at 44100 Hz is most of what a document costs; here more documents run per second.
constexpr double sampleRate = 8000.0;
constexpr AUAudioFrameCount bufferFrames = 256;
constexpr int buffers = 4;
const QString presetName = QStringLiteral("Fuzzed");

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "preset document fuzzer: %s\n", what);
    std::abort();
}

struct HostedUnit {
    std::shared_ptr<VemoAudioUnit> unit;
    std::unique_ptr<test::RenderHarness> host;
};

/// Everything the inputs share: settings and presets in a folder of their own, and one unit of
/// each kind, made once (each starts by loading its starter preset).
struct Fixture {
    Fixture() {
        if (!folder.isValid()) fail("no temporary folder");
        SettingsStore::setSharedForTesting(
            std::make_shared<SettingsStore>(folder.filePath("settings.json")));
        for (const FourCharCode type : {kAudioUnitType_MusicDevice, kAudioUnitType_MusicEffect,
                                        kAudioUnitType_MIDIProcessor}) {
            auto made =
                VemoAudioUnit::make({type, fourCharCode("Fuzz"), componentManufacturer, 0, 0},
                                    {PresetManager::Locations{folder.filePath("container")}});
            if (made.error) fail("a unit could not be made");
            auto host = std::make_unique<test::RenderHarness>(made.unit, sampleRate);
            units.push_back({std::move(made.unit), std::move(host)});
        }
    }

    QTemporaryDir folder;
    std::vector<HostedUnit> units;
};

Fixture& fixture() {
    static Fixture* shared = new Fixture; // lives as long as the process
    return *shared;
}

/// A C major chord held for most of the buffers, a sawtooth on an effect's input.
void play(test::RenderHarness& host) {
    host.sampleTime = 0;
    double phase = 0.0;
    for (int b = 0; b < buffers; ++b) {
        std::vector<AURenderEvent> events;
        for (const uint8_t note : {60, 64, 67}) {
            if (b == 0) events.push_back(test::RenderHarness::midiEvent(10, {0x90, note, 100}));
            if (b == buffers - 1)
                events.push_back(
                    test::RenderHarness::midiEvent(host.sampleTime + 5, {0x80, note, 0}));
        }
        host.inputLeft.resize(bufferFrames);
        for (float& sample : host.inputLeft) {
            sample = static_cast<float>(0.5 * (2.0 * phase - 1.0));
            phase = std::fmod(phase + 220.0 / sampleRate, 1.0);
        }
        host.inputRight = host.inputLeft;
        host.render(bufferFrames, std::move(events));
        for (const auto* channel : {&host.outputLeft, &host.outputRight})
            for (const float sample : *channel)
                if (!std::isfinite(sample)) fail("a sample is not finite");
    }
}

/// The unit's state, written and read again as a document.
void expectStateReadsBack(const VemoAudioUnit& unit) {
    const auto state = unit.fullState();
    if (!state) return;
    QJsonParseError error;
    const QByteArray text = QJsonDocument(QJsonObject::fromVariantMap(*state)).toJson();
    const QJsonDocument read = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !read.isObject())
        fail("the saved state does not read back");
    if (!PresetManager::parseDocument(text)) fail("the saved state is no document");
}

void takeDocument(HostedUnit& hosted, const QByteArray& bytes) {
    VemoAudioUnit& unit = *hosted.unit;
    PresetManager& store = unit.presetManager();

    // As a host's full state: failures are published, never thrown.
    if (const auto document = PresetManager::parseDocument(bytes)) unit.setFullState(*document);
    play(*hosted.host);
    expectStateReadsBack(unit);

    // As a preset file of the User group.
    QFile file(store.userPresetsFolder() + QLatin1Char('/') + presetName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fail("the preset file could not be written");
    file.close();
    try {
        store.presetFiles(Group::user(), store.userPresetsFolder());
        store.loadPreset(Path::grouped(Group::user(), presetName));
    } catch (const VemoError&) {
        // Refused as the user would see it; the unit plays on with what it had.
    }
    play(*hosted.host);
    expectStateReadsBack(unit);
}

} // namespace
} // namespace vemo

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Queued calls and timers of the model need an application object on this thread.
    static QCoreApplication application(*argc, *argv);
    // Dropped module states and lane entries are logged; at thousands of inputs a second that
    // is noise.
    QLoggingCategory::setFilterRules(QStringLiteral("com.tovrin.vemo.*=false"));
    vemo::fixture();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (vemo::HostedUnit& hosted : vemo::fixture().units) vemo::takeDocument(hosted, bytes);
    // What the edits queued for the main thread (grid notices, tree notices) runs here.
    QCoreApplication::processEvents();
    return 0;
}
