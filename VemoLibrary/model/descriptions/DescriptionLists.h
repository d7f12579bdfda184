#pragma once

#include "VemoLibrary/model/ValueNameTables.h"

#include <QString>
#include <QStringList>

namespace vemo {

/// "1" ... "count": numbered choices whose item index is the number - 1 (MIDI channels,
/// octave ranges, step counts).
inline QStringList numberedItems(int count) {
    QStringList items;
    items.reserve(count);
    for (int n = 1; n <= count; ++n) items.append(QString::number(n));
    return items;
}

/// "Free" at index 0, then the tempo divisions shortest first: the sync list of modules whose
/// time runs in seconds until a division is chosen.
inline QStringList freeOrSyncDivisionItems(int firstExponent, int count) {
    QStringList items{QStringLiteral("Free")};
    items.append(syncDivisionNames(firstExponent, count));
    return items;
}

/// "Free" at index 0, then the tempo divisions longest first: the sync list of modules whose
/// rate runs in hertz until a division is chosen, so that a higher item is a faster rate.
inline QStringList freeOrSyncDivisionItemsLongestFirst(int firstExponent, int count) {
    QStringList items{QStringLiteral("Free")};
    const QStringList divisions = syncDivisionNames(firstExponent, count);
    for (auto it = divisions.crbegin(); it != divisions.crend(); ++it) items.append(*it);
    return items;
}

} // namespace vemo
