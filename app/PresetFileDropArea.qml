// Takes preset files dropped anywhere on the window: they are imported and loaded. Other drags
// (modules, lanes and modulators within the window) pass it by.
import QtQuick
import Vemo.App

DropArea {
    id: area

    required property MenuCommands commands

    keys: ["text/uri-list"]
    onEntered: (drag) => drag.accepted = area.commands.hasPresetFile(drag.urls)
    onDropped: (drop) => {
        area.commands.openPresetFiles(drop.urls)
        drop.acceptProposedAction()
    }
}
