/*
 * Converts the eight perform slots to and from a preset document's "perform" array. stateEntries
 * checks the raw value's shape into text-to-text entries, update turns those entries into slots,
 * and stateArray writes the slots back in slot order.
 */
#include "VemoLibrary/presets/PerformParameters.h"

#include "VemoLibrary/model/VariantValues.h"

#include <QVariantMap>

namespace vemo {

namespace {
const QString titleKey = QStringLiteral("title");
const QString keyPathKey = QStringLiteral("KeyPath");
} // namespace

QVariantList PerformParameters::stateArray() const {
    QVariantList entries;
    for (const auto& item : items) {
        QVariantMap entry;
        // An empty slot is still written as {}, so the array always has one entry per slot.
        if (item) {
            entry.insert(titleKey, item->title);
            entry.insert(keyPathKey, item->keyPath);
        }
        entries.append(entry);
    }
    return entries;
}

void PerformParameters::update(const QList<StateEntry>& stateArray) {
    // Resetting all eight slots first leaves any slot without a usable entry empty.
    items.assign(slotCount, std::nullopt);
    // Ten entries fill slots 0 to 7 and drop the last two; three entries fill slots 0 to 2 and
    // leave slots 3 to 7 empty.
    const qsizetype count = std::min(slotCount, stateArray.size());
    for (qsizetype slot = 0; slot < count; ++slot) {
        const StateEntry& entry = stateArray[slot];
        const auto title = entry.constFind(titleKey);
        const auto keyPath = entry.constFind(keyPathKey);
        // Only both keys together assign a slot; an empty text still counts as present.
        if (title != entry.constEnd() && keyPath != entry.constEnd())
            items[static_cast<std::size_t>(slot)] = Item{*title, *keyPath};
    }
}

std::optional<QList<PerformParameters::StateEntry>>
PerformParameters::stateEntries(const QVariant& perform) {
    const auto list = arrayValue(perform);
    if (!list) return std::nullopt;
    QList<StateEntry> entries;
    for (const QVariant& element : *list) {
        const auto texts = textDictionaryValue(element);
        // One element that is not an all-text object rejects the whole "perform" value.
        if (!texts) return std::nullopt;
        entries.append(*texts);
    }
    return entries;
}

} // namespace vemo
