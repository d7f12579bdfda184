#pragma once

#include <QChar>
#include <QString>

#include <array>
#include <cstdint>

namespace vemo {

/// Every preset action, in the order the browser lists them. The application's File menu
/// offers four of them (`presetBrowserFileMenuItems`); the selector and the browser's menus
/// offer the others.
enum class PresetBrowserAction : int8_t {
    savePreset,
    saveAndExportPreset,
    presetSearch,
    exportPreset,
    renamePreset,
    deletePreset,
    factoryPreset,
    createGroup,
    importGroup,
    exportGroup,
    renameGroup,
    emptyUserGroup,
    deleteGroup,
};

/// Whether a preset's action list is built for its menu or for its swipe buttons.
enum class PresetActionType { menu, swipe };

/// The thirteen actions in declaration order.
const std::array<PresetBrowserAction, 13>& allPresetBrowserActions();

/// The title a menu entry shows ("Save Preset", "Save & Export", ...).
QString presetBrowserActionTitle(PresetBrowserAction action);
/// The name of the symbol a menu entry shows beside the title.
QString presetBrowserActionSymbol(PresetBrowserAction action);
/// Whether menus present the action as destructive (deleting a preset or a group, emptying the
/// User group).
bool isDestructivePresetBrowserAction(PresetBrowserAction action);

/// One command of the application's File menu: the action and the key that, held with the
/// menu modifier, runs it.
struct PresetBrowserFileMenuItem {
    PresetBrowserAction action;
    QChar keyboardShortcut;

    friend bool operator==(const PresetBrowserFileMenuItem&,
                           const PresetBrowserFileMenuItem&) = default;
};

/// Save Preset "S", Save & Export "E", Create Group "G", Preset Search "F", in this order.
const std::array<PresetBrowserFileMenuItem, 4>& presetBrowserFileMenuItems();

} // namespace vemo
