#pragma once

#include "VemoLibrary/model/ModuleType.h"

#include <QDateTime>
#include <QString>

namespace vemo {

/// The day a module type was released (a UTC instant), shown in its help footer.
QDateTime releaseDate(ModuleType type);

/// The date in the medium style of US English ("Mar 22, 2022"), as a calendar day in the
/// device's time zone: a date at midnight UTC reads as the previous day west of UTC.
QString releaseDateText(const QDateTime& date);

} // namespace vemo
