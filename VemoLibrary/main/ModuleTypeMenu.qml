// A submenu of module types by category, made from a moduleTypeMenu row: its title and symbol
// label the entry that opens it, one submenu per category lists the category's types. Choosing
// a type reports its module type number.
import QtQuick
import QtQuick.Controls
import Vemo.Theme
import Vemo.Controls

VemoSubmenu {
    id: typeMenu

    Instantiator {
        model: typeMenu.row ? typeMenu.row.categories : []
        delegate: VemoSubmenu {
            required property var modelData
            row: modelData
        }
        onObjectAdded: (index, object) => {
            object.chosen.connect(typeMenu.chosen)
            typeMenu.insertMenu(index, object)
        }
        onObjectRemoved: (index, object) => typeMenu.removeMenu(object)
    }
}
