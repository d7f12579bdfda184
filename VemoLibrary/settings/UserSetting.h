#pragma once

#include "VemoLibrary/model/VariantValues.h"
#include "VemoLibrary/settings/SettingsStore.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>

namespace vemo {

/// How a setting's value type sits in the shared store: what it reads back as the type, and
/// what it stores. Only the kinds a JSON document holds count: a number is never a bool, and
/// a text is never a number.
template <class T> struct StoredSettingValue;

template <> struct StoredSettingValue<double> {
    static std::optional<double> fromStored(const QVariant& value) { return numberValue(value); }
    static QVariant toStored(double value) { return value; }
};

template <> struct StoredSettingValue<bool> {
    static std::optional<bool> fromStored(const QVariant& value) { return boolValue(value); }
    static QVariant toStored(bool value) { return value; }
};

template <> struct StoredSettingValue<QString> {
    static std::optional<QString> fromStored(const QVariant& value) { return stringValue(value); }
    static QVariant toStored(const QString& value) { return value; }
};

/// An invalid QDateTime stands for the distant past.
template <> struct StoredSettingValue<QDateTime> {
    static std::optional<QDateTime> fromStored(const QVariant& value) {
        if (value.typeId() != QMetaType::QDateTime || !value.toDateTime().isValid())
            return std::nullopt;
        return value.toDateTime();
    }
    static QVariant toStored(const QDateTime& value) { return value; }
};

/// Typed access to one key of the shared settings store. It keeps no copy: every read goes to
/// the store, so a change made by the other deliverable is seen at the next read.
template <class T> class UserSetting {
public:
    UserSetting(QString key, T defaultValue)
        : settingKey(std::move(key)), settingDefault(std::move(defaultValue)) {}

    const QString& key() const { return settingKey; }
    const T& defaultValue() const { return settingDefault; }

    /// The stored value when there is one of type T, else the default (nothing is written).
    T wrappedValue() const {
        if (const auto store = SettingsStore::shared()) {
            if (const auto stored = store->object(settingKey)) {
                if (auto value = StoredSettingValue<T>::fromStored(*stored)) return *value;
            }
        }
        return settingDefault;
    }

    /// Dropped when the store is unavailable.
    void setWrappedValue(const T& value) {
        if (const auto store = SettingsStore::shared())
            store->set(StoredSettingValue<T>::toStored(value), settingKey);
    }

private:
    QString settingKey;
    T settingDefault;
};

} // namespace vemo
