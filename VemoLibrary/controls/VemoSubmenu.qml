// A submenu of a control's menu, made from a submenu row of the control's model: its title and
// symbol label the entry that opens it, its entries are that row's.
import QtQuick
import QtQuick.Controls
import Vemo.Theme
import Vemo.Controls

Menu {
    id: submenu

    /// {"title", "icon", "entries": [entry rows]}.
    property var row: null
    readonly property string symbol: row ? row.icon : ""

    /// The user chose the entry with that id.
    signal chosen(int id)

    title: row ? row.title : ""
    font: Theme.controlTitleFont
    delegate: VemoMenuEntry {}

    Instantiator {
        model: submenu.row ? submenu.row.entries : []
        delegate: VemoMenuEntry {
            required property var modelData
            row: modelData
            onChosen: (id) => submenu.chosen(id)
        }
        onObjectAdded: (index, object) => submenu.insertItem(index, object)
        onObjectRemoved: (index, object) => submenu.removeItem(object)
    }
}
