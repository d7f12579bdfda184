/*
 * Builds a module's help page from its description: a header from the type's raw value, the
 * introduction, one section per parameter that has a help text, the further sections, and a footer
 * with the release date.
 */
#include "VemoLibrary/model/HelpDocument.h"

#include "VemoLibrary/model/ModuleDescription.h"
#include "VemoLibrary/model/ModuleReleaseDate.h"

namespace vemo {

HelpDocument HelpDocument::make(const ModuleDescription& description) {
    HelpDocument document;
    document.header = rawValue(description.type) + QStringLiteral(" Help");
    document.description = description.help.description;

    const auto& parameters = description.parameterDescriptions;
    // The index i is the key into help.parameters, so a parameter with no entry there gets no
    // section, and the one named exactly "On" is skipped even when it has an entry.
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == QStringLiteral("On")) continue;
        const auto text = description.help.parameters.find(i);
        if (text != description.help.parameters.end())
            document.sections.push_back({parameters[i].name, text->second});
    }
    for (const auto& [title, text] : description.help.sections)
        document.sections.push_back({title, text});

    document.footer =
        QStringLiteral("Released on ") + releaseDateText(releaseDate(description.type));
    return document;
}

} // namespace vemo
