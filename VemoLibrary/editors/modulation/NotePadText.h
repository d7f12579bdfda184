#pragma once

#include "VemoLibrary/model/ModuleInfo.h"

#include <QString>

namespace vemo {

/// The key of the Note Pad's text in its module's extra state.
inline const QString notePadTextKey = QStringLiteral("text");

/// The Note Pad's text: "" when the module has none or holds something other than a text.
inline QString notePadText(const ModuleInfo& info) {
    return info.stringExtra(notePadTextKey).value_or(QString());
}

/// Stores the Note Pad's text; an empty text stays stored as "".
inline void setNotePadText(ModuleInfo& info, const QString& text) {
    info.setExtra(std::optional<QString>(text), notePadTextKey);
}

} // namespace vemo
