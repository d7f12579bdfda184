// Writes the descriptions of the plug-in bundle at build time: vemo-lv2-bundle <bundle folder>
// <binary file name> <minor version> <micro version>. The presets come from each kind's unit
// itself, so the bundle's presets are exactly the host presets the unit offers, and the perform
// ports' values are those the unit gives its slots with the starter and with each preset.

#include "VemoLibrary/unit/VemoAudioUnit.h"
#include "extension/LV2PluginIdentity.h"
#include "extension/PerformPortBindings.h"
#include "extension/bundle/LV2BundleWriter.h"

#include <QCoreApplication>
#include <QObject>
#include <QTemporaryDir>

#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>

namespace {

bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out.flush());
}

/// Where the unit's slots put the perform ports now.
vemo::LV2BundleWriter::PerformPortValues performPorts(const vemo::VemoAudioUnit& unit) {
    using vemo::PerformPortBindings;
    const auto tree = unit.parameterTree();
    return PerformPortBindings::portValues(
        PerformPortBindings::bindingsFor(unit.performParameters(), tree.get()), tree.get());
}

/// Describes one kind from a unit of its own; false once it has said why it cannot.
bool describe(vemo::LV2BundleWriter& writer, vemo::VemoAudioUnitType type,
              const QString& container) {
    using namespace vemo;
    VemoAudioUnit::Options options;
    options.presetLocations = PresetManager::Locations{};
    options.presetLocations->container = container;
    options.parameterTreeRefreshNotices = false;
    const VemoAudioUnit::MakeResult made =
        VemoAudioUnit::make(LV2PluginIdentity::componentDescription(type), options);
    if (made.error) {
        std::cerr << "vemo-lv2-bundle: " << qPrintable(made.error->title()) << ": "
                  << qPrintable(made.error->message()) << "\n";
        return false;
    }
    VemoAudioUnit& unit = *made.unit;
    // A preset the unit cannot load would give its ports the slots of the one before.
    bool failed = false;
    QObject::connect(&unit.presetManager().publisher(), &PresetPublisher::errorSubject,
                     [&failed](const VemoError& error) {
                         std::cerr << "vemo-lv2-bundle: " << qPrintable(error.title()) << ": "
                                   << qPrintable(error.message()) << "\n";
                         failed = true;
                     });
    writer.setPerformDefaults(type, performPorts(unit));
    std::vector<LV2BundleWriter::HostPreset> presets;
    for (const AUAudioUnitPreset& preset : unit.factoryPresets()) {
        unit.setCurrentPreset(preset);
        presets.push_back({preset, performPorts(unit)});
    }
    writer.setPresets(type, std::move(presets));
    return !failed;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: vemo-lv2-bundle <bundle folder> <binary> <minor> <micro>\n";
        return 2;
    }
    // Nothing of the user's is read or written: settings and containers live in a scratch folder.
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        std::cerr << "vemo-lv2-bundle: no temporary folder\n";
        return 1;
    }
    qputenv("XDG_CONFIG_HOME", scratch.filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", scratch.filePath("data").toUtf8());
    QCoreApplication application(argc, argv);

    using namespace vemo;
    LV2BundleWriter writer(argv[2], {std::atoi(argv[3]), std::atoi(argv[4])});
    try {
        for (const VemoAudioUnitType type : LV2PluginIdentity::types)
            if (!describe(writer, type, scratch.filePath("container"))) return 1;
    } catch (const std::exception& error) {
        std::cerr << "vemo-lv2-bundle: " << error.what() << "\n";
        return 1;
    }

    const std::string folder = argv[1];
    for (const auto& [name, text] : writer.files()) {
        if (!writeFile(folder + "/" + name, text)) {
            std::cerr << "vemo-lv2-bundle: cannot write " << folder << "/" << name << "\n";
            return 1;
        }
    }
    return 0;
}
