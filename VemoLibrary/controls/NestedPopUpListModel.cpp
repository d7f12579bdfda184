/*
 * Holds the sections QML gives and the selected section and item. From them it builds the button
 * text and the menu rows through menuRows(), and maps a chosen row id back to a section and item
 * for chosen(). Both sectionsChanged and selectionChanged forward to rowsChanged, so buttonText
 * and rows are read again after either input changes. The selection changes only through its
 * setters.
 */
#include "VemoLibrary/controls/NestedPopUpListModel.h"

#include "VemoLibrary/controls/MenuRows.h"

#include <QVariantMap>

#include <algorithm>

namespace vemo {

NestedPopUpListModel::NestedPopUpListModel(QObject* parent) : QObject(parent) {
    // Rows and button text depend on both the sections and the selection, so both signals refresh
    // them.
    connect(this, &NestedPopUpListModel::sectionsChanged, this, &NestedPopUpListModel::rowsChanged);
    connect(this, &NestedPopUpListModel::selectionChanged, this,
            &NestedPopUpListModel::rowsChanged);
}

void NestedPopUpListModel::setSections(const QVariantList& sections) {
    // Writing an equal list emits nothing and leaves the rows as they are.
    if (sectionList == sections) return;
    sectionList = sections;
    Q_EMIT sectionsChanged();
}

void NestedPopUpListModel::setSelectedSection(int newSection) {
    if (section == newSection) return;
    section = newSection;
    Q_EMIT selectionChanged();
}

void NestedPopUpListModel::setSelectedItem(int newItem) {
    if (item == newItem) return;
    item = newItem;
    Q_EMIT selectionChanged();
}

QString NestedPopUpListModel::sectionTitle(int index) const {
    if (index < 0 || index >= sectionCount()) return {};
    // A section without a "title" key reads as an empty title.
    return sectionList[index].toMap().value(QStringLiteral("title")).toString();
}

QStringList NestedPopUpListModel::sectionItems(int index) const {
    if (index < 0 || index >= sectionCount()) return {};
    return sectionList[index].toMap().value(QStringLiteral("items")).toStringList();
}

QString NestedPopUpListModel::buttonText() const {
    const QStringList items = sectionItems(section);
    // A section without items shows its title alone. An out-of-range section shows an empty text.
    if (items.isEmpty()) return sectionTitle(section);
    // An item outside the list leaves the text as "Title: " with nothing after the colon.
    const QString itemText = item >= 0 && item < items.size() ? items[item] : QString();
    return sectionTitle(section) + QStringLiteral(": ") + itemText;
}

std::vector<ParameterMenuSection> NestedPopUpListModel::menuSections() const {
    std::vector<ParameterMenuSection> groups;
    for (int s = 0; s < sectionCount(); ++s) {
        const QStringList items = sectionItems(s);
        ParameterMenuSection group;
        if (items.isEmpty()) {
            // A section without items becomes one entry with no action, checked when it is the
            // selected section. choose(), not the entry, reports it.
            group.kind = ParameterMenuSection::Kind::entries;
            group.entries.push_back({sectionTitle(s), QString(), s == section, true, {}});
        } else {
            group.kind = ParameterMenuSection::Kind::submenu;
            group.title = sectionTitle(s);
            if (s == section) group.icon = QStringLiteral("circlebadge.fill");
            for (int i = 0; i < items.size(); ++i)
                group.entries.push_back({items[i], QString(), s == section && i == item, true, {}});
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

QVariantList NestedPopUpListModel::rows() const {
    return menuRows(menuSections());
}

void NestedPopUpListModel::choose(int id) {
    if (id < 0) return;
    for (int s = 0; s < sectionCount(); ++s) {
        // Each section takes at least one id, matching menuSections(), where a section without
        // items is one entry. For example, item counts 3, 0, 2 and id 4: 4−3=1, then 1−1=0, giving
        // chosen(2, 0). An id past the end emits nothing.
        const auto count = static_cast<int>(std::max<qsizetype>(sectionItems(s).size(), 1));
        if (id < count) {
            Q_EMIT chosen(s, id);
            return;
        }
        id -= count;
    }
}

} // namespace vemo
