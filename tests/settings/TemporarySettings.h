#pragma once

#include "VemoLibrary/settings/SettingsStore.h"

#include <QTemporaryDir>

#include <memory>

namespace vemo::test {

/// Points the shared settings store at a file of its own for one test.
class TemporarySettings {
public:
    TemporarySettings()
        : previous(SettingsStore::shared()),
          store(std::make_shared<SettingsStore>(folder.filePath("settings.json"))) {
        SettingsStore::setSharedForTesting(store);
    }
    ~TemporarySettings() { SettingsStore::setSharedForTesting(previous); }
    TemporarySettings(const TemporarySettings&) = delete;
    TemporarySettings& operator=(const TemporarySettings&) = delete;

    SettingsStore& settings() { return *store; }

private:
    QTemporaryDir folder;
    std::shared_ptr<SettingsStore> previous;
    std::shared_ptr<SettingsStore> store;
};

} // namespace vemo::test
