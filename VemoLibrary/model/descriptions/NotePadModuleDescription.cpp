#include "VemoLibrary/model/ModuleDescriptions.h"

namespace vemo {

ModuleDescription makeNotePadModuleDescription() {
    // The pass-through kernel: the note is the module's extra state, not a parameter, so the
    // module has no parameters at all (not even On).
    return ModuleDescription{
        ModuleType::notePad,
        makePassthroughModuleAdapter,
        {},
        ModuleHelp{
            "The Note Pad module lets you describe a preset or jot down working notes. The text "
            "can be formatted as regular, bold, italic, strikethrough or monospaced text and can "
            "contain links.\n\nIf you share your presets, the Note Pad is a good place for usage "
            "notes and links to your pages.",
            {},
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
