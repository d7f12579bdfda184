/*
 * Keeps a bare row count for a list model and turns each change of it into row insertions or
 * removals at the end, so views see rows come and go instead of a reset; data answers each row's
 * own index.
 */
#include "VemoLibrary/controls/RowCountModel.h"

#include <algorithm>

namespace vemo {

namespace {
constexpr int rowRole = Qt::UserRole + 1;
}

void RowCountModel::setCount(int count) {
    count = std::max(count, 0);
    if (count == rows) return;
    // Going from 3 to 5 inserts rows 3 to 4; going back from 5 to 3 removes rows 3 to 4, so rows 0
    // to 2 keep their identity.
    if (count > rows) {
        beginInsertRows({}, rows, count - 1);
        rows = count;
        endInsertRows();
    } else {
        beginRemoveRows({}, count, rows - 1);
        rows = count;
        endRemoveRows();
    }
    Q_EMIT countChanged();
}

int RowCountModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows;
}

QVariant RowCountModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows || (role != rowRole && role != Qt::DisplayRole))
        return {};
    return index.row();
}

QHash<int, QByteArray> RowCountModel::roleNames() const {
    return {{rowRole, "row"}};
}

} // namespace vemo
