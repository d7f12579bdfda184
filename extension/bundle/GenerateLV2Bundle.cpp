// Writes the descriptions of the plug-in bundle at build time: vemo-lv2-bundle <bundle folder>
// <binary file name> <minor version> <micro version>. The presets come from the preset store
// itself, so each kind's bundle presets are exactly the host presets its unit offers.

#include "VemoLibrary/presets/PresetManager.h"
#include "extension/LV2PluginIdentity.h"
#include "extension/bundle/LV2BundleWriter.h"

#include <QCoreApplication>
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
        for (const VemoAudioUnitType type : LV2PluginIdentity::types) {
            PresetManager::Locations locations;
            locations.container = scratch.filePath("container");
            const PresetManager store(type, LV2PluginIdentity::componentDescription(type),
                                      locations);
            writer.setPresets(type, store.factoryPresets());
        }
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
