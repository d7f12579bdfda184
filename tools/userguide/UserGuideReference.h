#pragma once

#include <QString>

#include <optional>

namespace vemo {

/// The module reference of the user guide, written from the module descriptions and their help
/// documents so that the guide always describes the modules as they are. The guide keeps it
/// between two marker comments; vemo-user-guide rewrites that part, and a test checks that
/// the shipped guide holds exactly what html() writes.
class UserGuideReference {
public:
    UserGuideReference() = delete;

    /// The comment lines that open and close the written part of the guide.
    static const QString& beginMarker();
    static const QString& endMarker();

    /// The reference: an index of the categories with their modules, then one section per
    /// category with one entry per module (lanes that take it, introduction, a table of its
    /// parameters with their ranges, defaults and help, further sections, release date). The
    /// same text in every process: numbers are written in US English and dates in UTC.
    static QString html();

    /// The text between the markers (without them); none when the guide lacks either marker or
    /// has them out of order.
    static std::optional<QString> writtenPart(const QString& guide);
    /// The guide with the text between the markers replaced; none when writtenPart() has none.
    static std::optional<QString> withWrittenPart(const QString& guide, const QString& reference);

    /// The anchor of a module's entry ("module-all-pass") and of a category's section
    /// ("category-audio-processor").
    static QString moduleAnchor(const QString& moduleName);
    static QString categoryAnchor(const QString& categoryName);
};

} // namespace vemo
