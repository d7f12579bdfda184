/*
 * Holds one process-wide pasteboard pointer in an atomic and routes text reads and writes through
 * it. With none installed, reads give none and writes do nothing.
 */
#include "VemoLibrary/model/Pasteboard.h"

#include <atomic>

namespace vemo {

namespace {
std::atomic<Pasteboard*> generalPasteboard{nullptr};
} // namespace

Pasteboard* Pasteboard::general() {
    // Acquire pairs with setGeneral's release, so readers on other threads see a fully built
    // pasteboard.
    return generalPasteboard.load(std::memory_order_acquire);
}

void Pasteboard::setGeneral(Pasteboard* pasteboard) {
    generalPasteboard.store(pasteboard, std::memory_order_release);
}

std::optional<QString> pasteboardString() {
    const Pasteboard* pasteboard = Pasteboard::general();
    if (pasteboard == nullptr || !pasteboard->hasStrings()) return std::nullopt;
    return pasteboard->string();
}

void setPasteboardString(const QString& text) {
    if (Pasteboard* pasteboard = Pasteboard::general()) pasteboard->setString(text);
}

} // namespace vemo
