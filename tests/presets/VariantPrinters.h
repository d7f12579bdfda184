/*
 * GoogleTest uses these PrintTo overloads to show a failing QVariant or QVariantMap as Qt debug
 * text, with nospace dropping the separator spaces.
 */
#pragma once

// Readable failure messages for documents in GoogleTest.

#include <QDebug>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <ostream>

inline void PrintTo(const QVariant& value, std::ostream* os) {
    QString text;
    QDebug(&text).nospace() << value;
    *os << text.toStdString();
}

inline void PrintTo(const QVariantMap& map, std::ostream* os) {
    QString text;
    QDebug(&text).nospace() << map;
    *os << text.toStdString();
}
