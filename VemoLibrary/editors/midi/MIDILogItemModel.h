#pragma once

#include "VemoLibrary/editors/midi/MIDILogItem.h"

#include <QAbstractListModel>
#include <QtQmlIntegration/qqmlintegration.h>

#include <deque>
#include <vector>

namespace vemo {

/// The MIDI log's items, oldest first, as rows of a list model. Main thread only.
class MIDILogItemModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the MIDI Logger's view model")

public:
    enum Role {
        itemIDRole = Qt::UserRole + 1,
        isErrorRole,
        positionRole,
        channelRole,
        commandRole,
        value1Role,
        hasValue1Role,
        value2Role,
    };

    static constexpr std::size_t capacity = 256;

    explicit MIDILogItemModel(QObject* parent = nullptr);

    const std::deque<MIDILogItem>& items() const { return log; }
    /// Appends the new items in order, dropping the oldest beyond the capacity.
    void append(std::vector<MIDILogItem> newItems);
    void clear();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    std::deque<MIDILogItem> log;
};

} // namespace vemo
