// Fills a menu with the rows of a control model's menu (menuRows): an entry, a separator, a
// section heading or a submenu for each row, in order, rebuilt whenever the rows change. The menu itself belongs to
// the view; this only adds and removes its items.
//
//     Menu {
//         id: menu
//         VemoMenuRows { menu: menu; model: buttonModel.menuRows; onChosen: (id) => buttonModel.activate(id) }
//     }
import QtQuick
import QtQuick.Controls

Instantiator {
    id: rows

    /// The menu the rows go into.
    required property Menu menu

    /// The user chose the entry with that id.
    signal chosen(int id)

    readonly property Component entry: Component { VemoMenuEntry {} }
    readonly property Component separator: Component { MenuSeparator {} }
    readonly property Component submenu: Component { VemoSubmenu {} }
    readonly property Component header: Component { VemoMenuHeader {} }

    // Each row holds what it put into the menu, so that it can take it out again.
    delegate: QtObject {
        required property var modelData
        property QtObject made: null
    }

    onObjectAdded: (index, row) => {
        const data = row.modelData
        if (data.kind === "submenu") {
            row.made = rows.submenu.createObject(rows.menu, { row: data })
            row.made.chosen.connect(rows.chosen)
            rows.menu.insertMenu(index, row.made)
        } else if (data.kind === "separator") {
            row.made = rows.separator.createObject(rows.menu.contentItem)
            rows.menu.insertItem(index, row.made)
        } else if (data.kind === "header") {
            row.made = rows.header.createObject(rows.menu.contentItem, { row: data })
            rows.menu.insertItem(index, row.made)
        } else {
            row.made = rows.entry.createObject(rows.menu.contentItem, { row: data })
            row.made.chosen.connect(rows.chosen)
            rows.menu.insertItem(index, row.made)
        }
    }
    onObjectRemoved: (index, row) => {
        if (row.made === null)
            return
        if (row.modelData.kind === "submenu")
            rows.menu.removeMenu(row.made)
        else
            rows.menu.removeItem(row.made)
        row.made = null
    }
}
