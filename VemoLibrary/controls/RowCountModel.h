#pragma once

#include <QAbstractListModel>
#include <QtQmlIntegration/qqmlintegration.h>

namespace vemo {

/// A list of `count` rows known only by their position, for views whose rows are identified by
/// their index: a new count inserts or removes rows at the end instead of making a new list, so
/// that a view animates the rows that come and go and keeps the others. Each row's one role,
/// "row", is its index.
class RowCountModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(int count READ count WRITE setCount NOTIFY countChanged)

public:
    explicit RowCountModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    int count() const { return rows; }
    /// Negative counts are taken as 0.
    void setCount(int count);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    int rows = 0;
};

} // namespace vemo
