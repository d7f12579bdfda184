#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

namespace vemo {

/// The unit's full state as one compact JSON text, and back: the form in which a host that keeps
/// texts stores it (the application's settings, a plug-in host's project). Only dictionaries,
/// arrays, texts, numbers and Booleans belong in a state.
struct FullStateText {
    /// What a text held: the state, or none and why not.
    struct Unarchived {
        std::optional<QVariantMap> state;
        /// The parser's message, or a sentence naming the value that does not belong; empty
        /// for a text that holds JSON other than an object.
        QString problem;
    };

    /// None when the state holds a value that does not belong in it.
    static std::optional<QString> archive(const QVariantMap& state);
    static Unarchived unarchive(const QString& text);
};

} // namespace vemo
