#pragma once

#include <QHash>

#include <optional>
#include <utility>
#include <vector>

namespace vemo {

/// A dictionary that keeps its keys in insertion order (a vector of pairs with a hash index),
/// so that no hash order ever shows in a list or a saved document. Assigning to a key that is
/// already there keeps its place.
template <class Key, class Value> class OrderedMap {
public:
    using Entry = std::pair<Key, Value>;

    qsizetype size() const { return static_cast<qsizetype>(entries.size()); }
    bool isEmpty() const { return entries.empty(); }
    bool contains(const Key& key) const { return index.contains(key); }

    /// The position of a key, or none.
    std::optional<qsizetype> indexOf(const Key& key) const {
        const auto found = index.constFind(key);
        if (found == index.constEnd()) return std::nullopt;
        return *found;
    }
    /// The value of a key, or null.
    const Value* find(const Key& key) const {
        const auto position = indexOf(key);
        return position ? &entries[static_cast<std::size_t>(*position)].second : nullptr;
    }
    const Entry& at(qsizetype position) const {
        return entries.at(static_cast<std::size_t>(position));
    }
    const Entry& front() const { return entries.front(); }
    const Entry& back() const { return entries.back(); }

    /// A new key goes to the end; an existing one keeps its place and takes the new value.
    void insertOrAssign(const Key& key, Value value) {
        if (const auto position = indexOf(key)) {
            entries[static_cast<std::size_t>(*position)].second = std::move(value);
            return;
        }
        index.insert(key, size());
        entries.emplace_back(key, std::move(value));
    }

    std::vector<Key> keys() const {
        std::vector<Key> result;
        result.reserve(entries.size());
        for (const Entry& entry : entries) result.push_back(entry.first);
        return result;
    }

    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

    friend bool operator==(const OrderedMap& a, const OrderedMap& b) {
        return a.entries == b.entries;
    }

private:
    std::vector<Entry> entries;
    QHash<Key, qsizetype> index;
};

} // namespace vemo
