#pragma once

#include <QString>

#include <optional>

namespace vemo {

/// The system's general pasteboard as the model reads it. The user interface installs the
/// clipboard's implementation; without one there is no text.
class Pasteboard {
public:
    virtual ~Pasteboard() = default;
    virtual bool hasStrings() const = 0;
    /// May be none even when hasStrings() said yes.
    virtual std::optional<QString> string() const = 0;
    /// Replaces the pasteboard's contents with the text.
    virtual void setString(const QString& text) = 0;

    /// The pasteboard pasteboardString() reads; null when none is installed.
    static Pasteboard* general();
    /// Installs the general pasteboard (or none); the caller keeps it alive while installed.
    static void setGeneral(Pasteboard* pasteboard);
};

/// The general pasteboard's text when it holds text, else none.
std::optional<QString> pasteboardString();

/// Puts the text on the general pasteboard; nothing happens when none is installed.
void setPasteboardString(const QString& text);

} // namespace vemo
