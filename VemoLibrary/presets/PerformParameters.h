#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QVariantList>

#include <optional>
#include <vector>

namespace vemo {

/// The eight perform slots of a preset, each empty or a title and the key path of a parameter.
/// There are always exactly eight: a document with more or fewer entries is padded with empty
/// slots or cut, so every reader may index slots 0 to 7.
struct PerformParameters {
    static constexpr qsizetype slotCount = 8;

    struct Item {
        QString title;
        QString keyPath;

        friend bool operator==(const Item&, const Item&) = default;
    };

    /// One "perform" entry as a document holds it: {"title", "KeyPath"} or {}.
    using StateEntry = QMap<QString, QString>;

    std::vector<std::optional<Item>> items = std::vector<std::optional<Item>>(slotCount);

    /// The "perform" entries in slot order: {"title": title, "KeyPath": key path} for an
    /// assigned slot, {} for an empty one.
    QVariantList stateArray() const;
    /// Replaces the slots with the entries read from "perform", in order: an entry holding
    /// both "title" and "KeyPath" assigns its slot, any other leaves it empty; further keys are
    /// ignored.
    void update(const QList<StateEntry>& stateArray);

    /// The "perform" value of a document as text-to-text entries: none unless it is a list
    /// whose every element is an object holding only texts.
    static std::optional<QList<StateEntry>> stateEntries(const QVariant& perform);

    friend bool operator==(const PerformParameters&, const PerformParameters&) = default;
};

} // namespace vemo
