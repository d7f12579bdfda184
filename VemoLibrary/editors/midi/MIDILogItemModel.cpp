/*
 * Keeps the MIDI log as a bounded list model. append moves new items onto the end and trims the
 * oldest so at most capacity (256) rows remain, telling views exactly which rows changed. data
 * maps each row to QML roles, with an error line showing "Error" as its position and its text in
 * the command column.
 */
#include "VemoLibrary/editors/midi/MIDILogItemModel.h"

#include <iterator>

namespace vemo {

MIDILogItemModel::MIDILogItemModel(QObject* parent) : QAbstractListModel(parent) {}

void MIDILogItemModel::append(std::vector<MIDILogItem> newItems) {
    if (newItems.empty()) return;
    const auto moveFrom = [&](std::size_t first) {
        log.insert(log.end(), std::make_move_iterator(newItems.begin() + static_cast<long>(first)),
                   std::make_move_iterator(newItems.end()));
    };
    // A batch of at least capacity items replaces every row, so a single reset stands for it: 300
    // new items keep only their last 256.
    if (newItems.size() >= capacity) {
        beginResetModel();
        log.clear();
        moveFrom(newItems.size() - capacity);
        endResetModel();
        return;
    }
    const std::size_t total = log.size() + newItems.size();
    // With 200 rows and 100 new items, the total of 300 drops the oldest 44. Rows are removed
    // first, so the insert below starts at the shrunken end.
    if (total > capacity) {
        const int removed = static_cast<int>(total - capacity);
        beginRemoveRows({}, 0, removed - 1);
        log.erase(log.begin(), log.begin() + removed);
        endRemoveRows();
    }
    const int first = static_cast<int>(log.size());
    beginInsertRows({}, first, first + static_cast<int>(newItems.size()) - 1);
    moveFrom(0);
    endInsertRows();
}

void MIDILogItemModel::clear() {
    if (log.empty()) return;
    beginResetModel();
    log.clear();
    endResetModel();
}

int MIDILogItemModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(log.size());
}

QVariant MIDILogItemModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) return {};
    const MIDILogItem& item = log[static_cast<std::size_t>(index.row())];
    const bool isError = item.error.has_value();
    switch (role) {
    case itemIDRole:
        return item.id;
    case isErrorRole:
        return isError;
    case positionRole:
        return isError ? QStringLiteral("Error") : item.position;
    case channelRole:
        return isError ? QString() : item.description.channel;
    case commandRole:
        return isError ? *item.error : item.description.command;
    case value1Role:
        return isError ? QString() : item.description.value1.value_or(QString());
    case hasValue1Role:
        return !isError && item.description.value1.has_value();
    case value2Role:
        return isError ? QString() : item.description.value2;
    default:
        return {};
    }
}

QHash<int, QByteArray> MIDILogItemModel::roleNames() const {
    return {{itemIDRole, "itemID"},       {isErrorRole, "isError"}, {positionRole, "position"},
            {channelRole, "channel"},     {commandRole, "command"}, {value1Role, "value1"},
            {hasValue1Role, "hasValue1"}, {value2Role, "value2"}};
}

} // namespace vemo
