/*
 * Backs the Pasteboard interface with the application's QClipboard, asking QGuiApplication for it
 * at each call. Without a clipboard, the pasteboard holds no strings and writes are dropped.
 */
#include "VemoLibrary/theme/ClipboardPasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace vemo {

bool ClipboardPasteboard::hasStrings() const {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard != nullptr ? clipboard->mimeData() : nullptr;
    return data != nullptr && data->hasText();
}

std::optional<QString> ClipboardPasteboard::string() const {
    if (!hasStrings()) return std::nullopt;
    // hasStrings has just found a clipboard, so the pointer is not null here.
    return QGuiApplication::clipboard()->text();
}

void ClipboardPasteboard::setString(const QString& text) {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
}

void ClipboardPasteboard::installAsGeneral() {
    // The one clipboard of the process stands for the one general pasteboard.
    static ClipboardPasteboard clipboard;
    Pasteboard::setGeneral(&clipboard);
}

} // namespace vemo
