#pragma once

#include "VemoLibrary/settings/SettingsStore.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <utility>

namespace vemo {

/// How a type is stored through its raw value: `QVariant rawValue(const T&)` and
/// `std::optional<T> fromRawValue(const QVariant&)` (none for a stored value of the wrong
/// kind, or a raw value that names no case). Specialised beside each type that is stored so.
template <class T> struct RawSettingValue;

/// A setting whose value is stored as its raw value. Unlike UserSetting it reads the store at
/// most once: the first read (or any write) fills a cache that later reads return, so a change
/// made elsewhere is seen only by a newly made record.
template <class T> class UserRawSetting {
public:
    UserRawSetting(QString key, T defaultValue)
        : settingKey(std::move(key)), settingDefault(std::move(defaultValue)) {}

    const QString& key() const { return settingKey; }
    const T& defaultValue() const { return settingDefault; }
    const std::optional<T>& cachedValue() const { return cache; }

    /// The cached value, else the stored one, else the default; whichever it is gets cached.
    /// The default is never written to the store.
    const T& wrappedValue() {
        if (!cache) cache = storedValue().value_or(settingDefault);
        return *cache;
    }

    /// Caches the value, and stores its raw value when the store is available.
    void setWrappedValue(T value) {
        cache = std::move(value);
        if (const auto store = SettingsStore::shared())
            store->set(RawSettingValue<T>::rawValue(*cache), settingKey);
    }

private:
    std::optional<T> storedValue() const {
        const auto store = SettingsStore::shared();
        if (!store) return std::nullopt;
        const auto stored = store->object(settingKey);
        if (!stored) return std::nullopt;
        return RawSettingValue<T>::fromRawValue(*stored);
    }

    QString settingKey;
    T settingDefault;
    std::optional<T> cache;
};

} // namespace vemo
