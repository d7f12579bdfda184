/*
 * Gives every preset action its menu title and symbol name, says which actions count as
 * destructive, and lists the four File menu commands with their shortcut keys. The title and
 * symbol for an action come from a private table indexed by the action's numeric value. Both
 * public arrays are function-local statics, built once and returned by reference.
 */
#include "VemoLibrary/browser/PresetBrowserAction.h"

namespace vemo {

namespace {

struct ActionTexts {
    const char* title;
    const char* symbol;
};

/// Indexed by the action's value.
constexpr ActionTexts actionTexts[] = {
    {"Save Preset", "square.and.arrow.down"},
    {"Save & Export", "square.and.arrow.up"},
    {"Preset Search", "magnifyingglass"},
    {"Export", "square.and.arrow.up"},
    {"Rename", "pencil"},
    {"Delete", "trash"},
    {"Factory Preset", "shippingbox"},
    {"Create Group", "plus"},
    {"Import", "square.and.arrow.down.on.square"},
    {"Export", "square.and.arrow.up.on.square"},
    {"Rename", "pencil"},
    {"Empty User", "trash"},
    {"Delete", "trash"},
};

// The enum value is cast straight to an index, so the table must keep the enum's declaration order
// and its count of 13 rows; e.g. deletePreset, declared sixth, reads index 5, {"Delete", "trash"}.
const ActionTexts& textsOf(PresetBrowserAction action) {
    return actionTexts[static_cast<std::size_t>(action)];
}

} // namespace

// The array repeats the enum's declaration order, so position i holds the action whose value is i;
// actionOf in the view model relies on this to accept only numbers 0 through 12.
const std::array<PresetBrowserAction, 13>& allPresetBrowserActions() {
    using A = PresetBrowserAction;
    static constexpr std::array<PresetBrowserAction, 13> actions = {
        A::savePreset,   A::saveAndExportPreset, A::presetSearch, A::exportPreset, A::renamePreset,
        A::deletePreset, A::factoryPreset,       A::createGroup,  A::importGroup,  A::exportGroup,
        A::renameGroup,  A::emptyUserGroup,      A::deleteGroup};
    return actions;
}

QString presetBrowserActionTitle(PresetBrowserAction action) {
    return QString::fromUtf8(textsOf(action).title);
}

QString presetBrowserActionSymbol(PresetBrowserAction action) {
    return QString::fromUtf8(textsOf(action).symbol);
}

// Only three actions count as destructive: deleting a preset, emptying User and deleting a group.
bool isDestructivePresetBrowserAction(PresetBrowserAction action) {
    return action == PresetBrowserAction::deletePreset ||
           action == PresetBrowserAction::emptyUserGroup ||
           action == PresetBrowserAction::deleteGroup;
}

const std::array<PresetBrowserFileMenuItem, 4>& presetBrowserFileMenuItems() {
    // The order here is the order of the File menu; the characters are the shortcut keys, not part
    // of the titles.
    static const std::array<PresetBrowserFileMenuItem, 4> items = {{
        {PresetBrowserAction::savePreset, u'S'},
        {PresetBrowserAction::saveAndExportPreset, u'E'},
        {PresetBrowserAction::createGroup, u'G'},
        {PresetBrowserAction::presetSearch, u'F'},
    }};
    return items;
}

} // namespace vemo
