// A menu of preset or group actions: one entry per action the model lists ({action, title,
// symbol, isDestructive, isEnabled, and isSectionStart for an entry that opens a section}).
import QtQuick
import QtQuick.Controls
import Vemo.Theme
import Vemo.Browser

SymbolMenu {
    id: menu

    property var entries: []

    /// An entry was chosen: its action's number.
    signal chosen(int action)

    Instantiator {
        model: menu.entries
        delegate: PresetMenuItem {
            required property var modelData
            objectName: "actionEntry_" + modelData.title
            text: modelData.title
            symbol: modelData.symbol
            isDestructive: modelData.isDestructive
            enabled: modelData.isEnabled
            isSectionStart: modelData.isSectionStart === true
            onTriggered: menu.chosen(modelData.action)
        }
        onObjectAdded: (index, object) => menu.insertItem(index, object)
        onObjectRemoved: (index, object) => menu.removeItem(object)
    }
}
