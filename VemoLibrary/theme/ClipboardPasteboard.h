#pragma once

#include "VemoLibrary/model/Pasteboard.h"

namespace vemo {

/// The general pasteboard over the desktop's clipboard (the application's clipboard object,
/// which needs a QGuiApplication).
class ClipboardPasteboard : public Pasteboard {
public:
    bool hasStrings() const override;
    std::optional<QString> string() const override;
    void setString(const QString& text) override;

    /// Installs the clipboard as the general pasteboard, once per process.
    static void installAsGeneral();
};

} // namespace vemo
