/*
 * Holds the item texts, the selected index and the disabled indices, and turns them into one
 * section of menu entries for menuRows. All three change signals are forwarded to rowsChanged, so
 * selectedText and rows are read again. choose() only checks the index and emits chosen.
 */
#include "VemoLibrary/controls/PopUpListModel.h"

#include "VemoLibrary/controls/MenuRows.h"

namespace vemo {

PopUpListModel::PopUpListModel(QObject* parent) : QObject(parent) {
    // Any input that changes can alter the rows and the button text, so each one also notifies
    // rowsChanged.
    for (const auto signal : {&PopUpListModel::itemsChanged, &PopUpListModel::selectedIndexChanged,
                              &PopUpListModel::disabledIndicesChanged})
        connect(this, signal, this, &PopUpListModel::rowsChanged);
}

void PopUpListModel::setItems(const QStringList& items) {
    if (texts == items) return;
    texts = items;
    Q_EMIT itemsChanged();
}

void PopUpListModel::setSelectedIndex(int index) {
    if (selected == index) return;
    selected = index;
    Q_EMIT selectedIndexChanged();
}

void PopUpListModel::setDisabledIndices(const QList<int>& indices) {
    if (disabled == indices) return;
    disabled = indices;
    Q_EMIT disabledIndicesChanged();
}

QVariantList PopUpListModel::disabledIndicesVariant() const {
    QVariantList indices;
    for (int index : disabled) indices.append(index);
    return indices;
}

void PopUpListModel::setDisabledIndicesVariant(const QVariantList& indices) {
    QList<int> list;
    // QVariant::toInt gives 0 for a value that is not a number, so such an entry disables item 0.
    for (const QVariant& index : indices) list.append(index.toInt());
    setDisabledIndices(list);
}

QString PopUpListModel::selectedText() const {
    // This guards against a selection of -1 or past the end, which the setter allows.
    return selected >= 0 && selected < texts.size() ? texts[selected] : QString();
}

std::vector<ParameterMenuSection> PopUpListModel::sections() const {
    ParameterMenuSection list;
    list.kind = ParameterMenuSection::Kind::entries;
    for (int i = 0; i < texts.size(); ++i) {
        // An entry is checked when its index is the selection and enabled unless its index is in
        // the disabled list.
        list.entries.push_back({texts[i], QString(), i == selected, !disabled.contains(i), {}});
    }
    return {list};
}

QVariantList PopUpListModel::rows() const {
    return menuRows(sections());
}

void PopUpListModel::choose(int index) {
    // Indices that are out of range or disabled are dropped silently. Choosing the selected item
    // is still reported.
    if (index < 0 || index >= texts.size() || disabled.contains(index)) return;
    Q_EMIT chosen(index);
}

} // namespace vemo
