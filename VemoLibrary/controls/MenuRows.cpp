/*
 * Flattens menu groups into the row maps a view adds one by one, and maps a row's id back to its
 * entry so it can be run. menuRows() and menuEntry() share one numbering: a single counter over
 * every entry in order, submenu entries included. Groups without entries add nothing to that
 * count.
 */
#include "VemoLibrary/controls/MenuRows.h"

#include <QVariantMap>

namespace vemo {

namespace {

// One entry's row. The id is the caller's running number, so it must be taken in menu order.
QVariantMap entryRow(const ParameterMenuEntry& entry, int id) {
    return {{QStringLiteral("kind"), QStringLiteral("entry")},
            {QStringLiteral("id"), id},
            {QStringLiteral("title"), entry.title},
            {QStringLiteral("icon"), entry.icon},
            {QStringLiteral("checked"), entry.checked},
            {QStringLiteral("enabled"), entry.enabled}};
}

} // namespace

QVariantList menuRows(const std::vector<ParameterMenuSection>& sections) {
    QVariantList rows;
    int id = 0;
    const ParameterMenuSection* previous = nullptr;
    for (const ParameterMenuSection& section : sections) {
        // A group without entries takes no row and does not become `previous`. The next separator
        // is therefore decided against the last group actually shown.
        if (section.entries.empty()) continue;
        // A separator appears only between two shown groups where either is a section. Two plain
        // entry groups, or an entry group and a submenu, sit together without one.
        if (previous != nullptr && (previous->kind == ParameterMenuSection::Kind::section ||
                                    section.kind == ParameterMenuSection::Kind::section))
            rows.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("separator")}});
        previous = &section;
        if (section.kind == ParameterMenuSection::Kind::submenu) {
            QVariantList entries;
            for (const ParameterMenuEntry& entry : section.entries)
                entries.append(entryRow(entry, id++));
            rows.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("submenu")},
                                    {QStringLiteral("title"), section.title},
                                    {QStringLiteral("icon"), section.icon},
                                    {QStringLiteral("entries"), entries}});
            continue;
        }
        // A section with an empty title gets no header but still gets its separators.
        if (section.kind == ParameterMenuSection::Kind::section && !section.title.isEmpty())
            rows.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("header")},
                                    {QStringLiteral("title"), section.title}});
        for (const ParameterMenuEntry& entry : section.entries) rows.append(entryRow(entry, id++));
    }
    return rows;
}

// Walks the groups, subtracting each one's entry count. For example, sizes 2, 0, 3 and id 3:
// 3−2=1, then 1−0=1, so the result is entry 1 of the third group. This matches menuRows() because
// empty groups count 0 in both.
const ParameterMenuEntry* menuEntry(const std::vector<ParameterMenuSection>& sections, int id) {
    if (id < 0) return nullptr;
    for (const ParameterMenuSection& section : sections) {
        const auto count = static_cast<int>(section.entries.size());
        if (id < count) return &section.entries[static_cast<std::size_t>(id)];
        id -= count;
    }
    return nullptr;
}

void activateMenuEntry(const std::vector<ParameterMenuSection>& sections, int id) {
    const ParameterMenuEntry* entry = menuEntry(sections, id);
    if (entry == nullptr || !entry->enabled || !entry->action) return;
    // The action is copied before it runs, so it stays alive even if running it replaces the
    // vector that holds the entry.
    const auto action = entry->action;
    action();
}

} // namespace vemo
