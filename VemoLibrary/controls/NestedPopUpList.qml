// A pop-up list of sections, each either a choice of its own or a submenu of items. The button
// reads "Section: Item" (or the section alone); the selected section's submenu is marked and the
// current item checked. Choosing reports `change(section, item)` (item 0 for a section without
// items); the list never changes its own selection.
//
//     NestedPopUpList {
//         listWidth: Theme.unitLength * 10; capsuleHeight: Theme.normalHandleWidth
//         sections: [{ title: "None", items: [] }, { title: "Filter", items: ["Cutoff", "Resonance"] }]
//         selectedSection: 1; selectedItem: 0
//         onChange: (section, item) => targets.choose(section, item)
//     }
import QtQuick
import QtQuick.Controls
import Vemo.Theme
import Vemo.Controls

Item {
    id: list

    /// The button's width, points.
    property real listWidth: 0
    /// The capsule's height behind the button, points; 0 for the usual 1.5 units.
    property real capsuleHeight: 0
    /// [{ "title": text, "items": [texts] }], in order.
    property var sections: []
    property int selectedSection: 0
    property int selectedItem: 0
    readonly property alias menu: menu
    readonly property alias listModel: listModel

    /// The user chose that item of that section.
    signal change(int section, int item)

    /// Opens the menu below the button.
    function openMenu() {
        menu.popup(button, 0, button.height)
    }

    implicitWidth: geometry.viewWidth
    implicitHeight: geometry.viewHeight

    VemoPopUpListGeometry {
        id: geometry
        layout: "noTitle"
        width: list.listWidth
        capsuleHeight: list.capsuleHeight
        unitLength: Theme.unitLength
        touchTarget: Theme.touchTarget
    }

    NestedPopUpListModel {
        id: listModel
        sections: list.sections
        selectedSection: list.selectedSection
        selectedItem: list.selectedItem
        onChosen: (section, item) => list.change(section, item)
    }

    PopUpListButton {
        id: button
        objectName: "button"
        anchors.fill: parent
        geometry: geometry
        text: listModel.buttonText
        onClicked: list.openMenu()
    }

    Menu {
        id: menu
        objectName: "popUpMenu"
        font: Theme.controlTitleFont
        delegate: VemoMenuEntry {}

        VemoMenuRows {
            menu: menu
            model: listModel.rows
            onChosen: (id) => listModel.choose(id)
        }
    }
}
